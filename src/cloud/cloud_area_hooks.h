// Where the cloud store hands work to pieces built elsewhere or later: the
// cloud scan, the persisted remove-notice queue and the loading notice on the
// backup page's board. Each default does nothing. The core installs its own
// hooks as those pieces arrive. Implementations must be thread-safe: the
// model's handler and worker and the start-up reader call them.
#pragma once

#include <cstdint>
#include <string>

namespace hw {

class CloudAreaHooks {
 public:
  virtual ~CloudAreaHooks() = default;

  // The cloud scan: compare `cloud_path` on disk with the model.
  virtual void AddScanPath(const std::string& cloud_path) { static_cast<void>(cloud_path); }

  // The remove-notice queue: this computer no longer holds `owner_id`'s copies
  // under `path` (the owner's own path); kept and re-sent until confirmed.
  virtual void AddRemoveNotice(const std::string& owner_id, const std::string& path) {
    static_cast<void>(owner_id);
    static_cast<void>(path);
  }

  // The board: the cloud store is loading, with the entries read so far.
  virtual void BoardLoadingShow() {}
  virtual void BoardLoadingCount(std::int64_t entries) { static_cast<void>(entries); }
  virtual void BoardLoadingHide() {}

  // The used space changed: the group may be told the new offer.
  virtual void UsedSpaceChanged() {}
};

}  // namespace hw
