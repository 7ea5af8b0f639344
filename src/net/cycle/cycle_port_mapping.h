// The router's port mapping for one network cycle: made when the cycle starts
// (if the router maps ports, the setting allows it and the network mode reaches
// beyond the LAN), renewed while the cycle lasts and removed when the object
// goes at the end of the cycle. Owned by the network cycle's thread.
#pragma once

#include <memory>

namespace hw {

class TPortMappingThread;

class TCyclePortMapping {
 public:
  TCyclePortMapping();
  ~TCyclePortMapping();
  TCyclePortMapping(const TCyclePortMapping&) = delete;
  TCyclePortMapping& operator=(const TCyclePortMapping&) = delete;

  // Whether this cycle maps a port (for tests and diagnostics).
  bool IsMapping() const { return PortMappingThread != nullptr; }

 private:
  std::unique_ptr<TPortMappingThread> PortMappingThread;
};

}  // namespace hw
