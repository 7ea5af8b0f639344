/*
 * Applies a new sync interval: it posts the button text to the views and, when the sync thread
 * exists, has that thread recount.
 */
#include "backup/backup_settings_effects.h"

#include <memory>

#include "backup/backup_face_infos.h"
#include "backup/backup_posts.h"
#include "backup/sync_time_backup_thread.h"

namespace hw::BackupSettingsEffects {

void ShowSyncTime(int minutes) { BackupPost::Face(std::make_unique<TBackupTbtnSyncTimeInfo>(minutes)); }

void RefreshSyncTime() {
  if (SyncTimeBackupThread != nullptr) SyncTimeBackupThread->RefreshSyncTime();
}

}  // namespace hw::BackupSettingsEffects
