/*
 * Reads the owner with its backup paths from the peer registry and copies the paths out. For each
 * path it then queues a remove notice and, while the owner is online and a client exists, sends it
 * a remove message naming this computer.
 */
#include "cloud/cloud_remove_notify.h"

#include <vector>

#include "cloud/cloud_area_hooks.h"
#include "cloud/cloud_paths.h"
#include "core/settings/computer_id.h"
#include "net/msg/msgs_file_remove.h"
#include "net/registry/my_net_pc_info.h"
#include "net/route/my_client.h"

namespace hw {

void TCloudPcRemoveNotifyHandle::Update() {
  // A malformed ID or a missing registry ends the handle before anything is queued.
  if (!IsCloudOwnerID(PcID) || MyNetPcInfo == nullptr) return;
  const auto owner = MyNetPcInfo->ReadOnePc(PcID, NetPcDepth::WithBackupPaths);
  if (!owner) return;
  std::vector<std::string> paths;
  for (const auto& [path, item] : owner->NetPcBackupPathHash) paths.push_back(path);

  const std::string own_id = MyComputerID::get();
  for (const std::string& path : paths) {
    hooks_.AddRemoveNotice(PcID, path);
    // The notice is queued even when no message goes out.
    if (!owner->IsOnline || MyClient == nullptr) continue;
    TCloudFileRemoveMsg msg;
    msg.iPcID = own_id;
    msg.iFilePath = path;
    MyClient->SendMsgToPc(PcID, msg);
  }
}

}  // namespace hw
