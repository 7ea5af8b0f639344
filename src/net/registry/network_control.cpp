/*
 * Checks the PcID and the priority word, then posts a backup-priority change to the registry and,
 * only when a state-file queue is given, the same change to it, registry first.
 */
#include "net/registry/network_control.h"

#include <memory>

#include "core/settings/computer_id.h"
#include "net/registry/backup_priority_util.h"
#include "net/registry/net_pc_change_infos.h"
#include "net/registry/net_pc_xml.h"

namespace hw::MyNetworkControl {

bool SetPcBackupPriority(TMyNetPcInfo& registry, TMyChildXmlChange* xml, const std::string& pc_id,
                         const std::string& priority) {
  // Both checks run before anything is posted, so a refused call leaves the registry and the file
  // untouched.
  if (!MyComputerID::IsValidID(pc_id) || !BackupPriorityUtil::IsPriorityWord(priority)) return false;
  registry.AddChange(std::make_unique<TNetPcBackupPriorityInfo>(pc_id, priority));
  if (xml != nullptr) xml->AddChange(std::make_unique<TNetPcBackupPriorityXml>(pc_id, priority));
  return true;
}

}  // namespace hw::MyNetworkControl
