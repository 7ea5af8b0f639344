// What applying the settings does to network backup: the scheduled-backup
// button shows the interval, and a shorter interval takes effect at once.
// Safe to call at any time; without network backup they do nothing. Thread-safe.
#pragma once

namespace hw::BackupSettingsEffects {

// "Synchronize Every N Minutes" / "N Mins" on the scheduled-backup button.
void ShowSyncTime(int minutes);
// The countdown follows a shorter SyncMins at once.
void RefreshSyncTime();

}  // namespace hw::BackupSettingsEffects
