// The registry's start-up reader: posts the change commands that rebuild every
// computer stored under "nph", then TNetPcXmlReadCompleted, which tells the
// loader that the model holds the loaded state. Runs once on the loader's
// thread while MyXmlNodes points at the loaded document; not thread-safe.
// Values that do not parse take their defaults; a missing or unreadable "lot"
// reads as now. Reach flags are not loaded: each cycle learns them afresh.
#pragma once

#include <functional>
#include <utility>

#include "core/util/date_time.h"
#include "net/registry/my_net_pc_info.h"

namespace hw {

class TNetPcXmlRead {
 public:
  explicit TNetPcXmlRead(TMyNetPcInfo& registry, std::function<DateTime()> now = NowUtc)
      : registry_(registry), now_(std::move(now)) {}

  void Update();

 private:
  TMyNetPcInfo& registry_;
  std::function<DateTime()> now_;
};

}  // namespace hw
