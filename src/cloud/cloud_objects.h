// The long-lived objects of the cloud store, built in the core's creation
// step 6 (MyCloudFileInfo and MyCloudFileControl), stopped at shutdown and
// freed with the other models. The cloud scan, the remove-notice queue and the
// online check join through the hooks. Created, stopped and freed on the main
// thread.
#pragma once

#include <functional>
#include <memory>

namespace hw {

class CloudAreaHooks;
class TMyCloudFileInfo;
class TMyCloudFileControl;

class TCloudObjects {
 public:
  // Null hooks: the defaults, which hand nothing on.
  explicit TCloudObjects(std::unique_ptr<CloudAreaHooks> hooks = nullptr);
  ~TCloudObjects();
  TCloudObjects(const TCloudObjects&) = delete;
  TCloudObjects& operator=(const TCloudObjects&) = delete;

  // Shutdown: the model's threads stop; queued commands stay unrun.
  void Stop();

  // The loader's reader of this area; stops once `is_run` says no.
  static void ReadState(const std::function<bool()>& is_run = {});
  // First start without a state file: the default cloud path.
  static void SetUpDefault();

 private:
  std::unique_ptr<CloudAreaHooks> hooks_;
  std::unique_ptr<TMyCloudFileInfo> model_;
  std::unique_ptr<TMyCloudFileControl> control_;
};

}  // namespace hw
