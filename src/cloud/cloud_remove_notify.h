// The owner remove notice (TCloudPcRemoveNotifyHandle): this computer no longer
// keeps an owner's copies, so for each backup item the registry knows of that
// owner a remove notice is queued (CloudAreaHooks::AddRemoveNotice) and, when the
// owner is online, "FileRemove_CloudNotify" is sent to it through MyClient.
// Takes the registry's data lock; run it off the cloud model's data lock (the
// model's notice worker does).
#pragma once

#include <string>

namespace hw {

class CloudAreaHooks;

class TCloudPcRemoveNotifyHandle {
 public:
  TCloudPcRemoveNotifyHandle(std::string pc_id, CloudAreaHooks& hooks) : PcID(std::move(pc_id)), hooks_(hooks) {}
  void Update();
  std::string PcID;

 private:
  CloudAreaHooks& hooks_;
};

}  // namespace hw
