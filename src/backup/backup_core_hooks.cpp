/*
 * Forwards the cloud-info upgrade to MyClient, and does nothing while no client exists.
 */
#include "backup/backup_core_hooks.h"

#include "net/route/my_client.h"

namespace hw {

void TCoreBackupHooks::UpgradeCloudInfo() {
  if (MyClient != nullptr) MyClient->UpgradeCloudInfo();
}

}  // namespace hw
