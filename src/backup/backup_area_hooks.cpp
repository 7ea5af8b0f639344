#include "backup/backup_area_hooks.h"

#include <atomic>
#include <memory>

#include "backup/backup_face_infos.h"
#include "backup/backup_job_scan_info.h"
#include "backup/backup_posts.h"

namespace hw {

namespace {

BackupAreaHooks& DefaultHooks() {
  static BackupAreaHooks hooks;
  return hooks;
}

std::atomic<BackupAreaHooks*>& Installed() {
  static std::atomic<BackupAreaHooks*> hooks{nullptr};
  return hooks;
}

}  // namespace

void BackupAreaHooks::AddJobScanPath(const std::string& path, bool is_backup_item) {
  if (MyBackupJobScanInfo != nullptr) {
    MyBackupJobScanInfo->AddScanPath(path, is_backup_item);
    return;
  }
  // No pass queue: the pass has nothing to place and its queue is empty at
  // once, which ends a whole-item pass.
  BackupPost::Face(std::make_unique<TBackupTvBackupStopInfo>());
}

BackupAreaHooks& BackupHooks() {
  BackupAreaHooks* hooks = Installed().load();
  return hooks != nullptr ? *hooks : DefaultHooks();
}

void SetBackupAreaHooks(BackupAreaHooks* hooks) { Installed().store(hooks); }

}  // namespace hw
