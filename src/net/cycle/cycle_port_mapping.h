// The router's port mapping for one network cycle: made when the cycle starts
// (if the router maps ports and the setting allows it), renewed while the cycle
// lasts and removed when the object goes at the end of the cycle. Owned by the
// network cycle's thread.
#pragma once

namespace hw {

class TCyclePortMapping {
 public:
  TCyclePortMapping();
  ~TCyclePortMapping();
  TCyclePortMapping(const TCyclePortMapping&) = delete;
  TCyclePortMapping& operator=(const TCyclePortMapping&) = delete;
};

}  // namespace hw
