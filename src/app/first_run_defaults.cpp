#include "app/first_run_defaults.h"

#include <memory>

#include "core/fronts/core_fronts.h"
#include "core/util/app_paths.h"
#include "localbackup/local_backup_des_xml.h"
#include "platform/file_system.h"

namespace hw {

// Makes the default local-backup folder under the app-data base and records it through two changes
// to MyLocalBackupDesXmlWrite.
std::string SetUpDefaultLocalBackupDestination() {
  const std::string path = MyAppDataPath::getDefaultFolderBase() + "Hoardwell.LocalBackup";
  // On failure only a log line is written and nothing is recorded, so the caller gets an empty
  // path.
  if (!platform::MakeDirectories(path)) {
    WriteLog("Cannot create the default local-backup destination " + path);
    return {};
  }
  // The local-backup model takes the destination here once that area is built.
  MyLocalBackupDesXmlWrite->AddChange(std::make_unique<TLocalBackupDesAddXml>(path, true));
  MyLocalBackupDesXmlWrite->AddChange(std::make_unique<TLocalBackupDesDisableDefaultPathXml>());
  return path;
}

}  // namespace hw
