/*
 * Builds the cloud model over the hooks, then the control, and publishes each through the
 * MyCloudFileInfo and MyCloudFileControl globals. Teardown runs in reverse: the model's threads
 * stop, each global is cleared before its object is freed, and the hooks go last because the model
 * was given a raw pointer to them.
 */
#include "cloud/cloud_objects.h"

#include "cloud/cloud_area_hooks.h"
#include "cloud/cloud_default_path.h"
#include "cloud/cloud_file_control.h"
#include "cloud/cloud_xml_read.h"
#include "cloud/my_cloud_file_info.h"

namespace hw {

TCloudObjects::TCloudObjects(std::unique_ptr<CloudAreaHooks> hooks) : hooks_(std::move(hooks)) {
  if (!hooks_) hooks_ = std::make_unique<CloudAreaHooks>();
  model_ = std::make_unique<TMyCloudFileInfo>(hooks_.get());
  MyCloudFileInfo = model_.get();
  // MyCloudRemoveNotifyInfo, MyCloudFileScanInfo and MyCloudFileOnlineCheckInfo join here.
  control_ = std::make_unique<TMyCloudFileControl>();
  MyCloudFileControl = control_.get();
}

TCloudObjects::~TCloudObjects() {
  Stop();
  // The global is nulled before the object is reset, so no reader reaches a freed control or model
  // through it.
  MyCloudFileControl = nullptr;
  control_.reset();
  MyCloudFileInfo = nullptr;
  model_.reset();
  hooks_.reset();
}

void TCloudObjects::Stop() {
  if (model_) model_->StopThreads();
}

void TCloudObjects::ReadState(const std::function<bool()>& is_run) { TMyCloudFileXmlRead(is_run).Update(); }

void TCloudObjects::SetUpDefault() { TDefaultCloudPathHandle().Update(); }

}  // namespace hw
