/*
 * The default disk forwards each virtual to the matching platform or MyDriver call, so a test
 * subclass overrides only what it fakes.
 */
#include "backup/backup_scan_disk.h"

#include "core/util/path_text.h"
#include "platform/file_in_use.h"

namespace hw {

bool TBackupScanDisk::ListDirectory(const std::string& folder, std::vector<platform::DirEntry>& out) const {
  return platform::ListDirectory(folder, out);
}

std::optional<platform::DirEntry> TBackupScanDisk::StatPath(const std::string& path) const {
  return platform::StatPath(path);
}

bool TBackupScanDisk::IsFileInUse(const std::string& path) const { return platform::IsFileInUse(path); }

bool TBackupScanDisk::IsDriver(const std::string& path) const { return MyDriver::IsDriver(path); }

const TBackupScanDisk& DefaultBackupScanDisk() {
  // A function-local static is built once, its first construction synchronised by the language,
  // and lives until exit, so the returned reference never dangles.
  static const TBackupScanDisk disk;
  return disk;
}

namespace BackupFileScanUtil {

bool IsScannedEntry(const platform::DirEntry& entry) {
  return entry.kind == platform::EntryKind::File || entry.kind == platform::EntryKind::Directory;
}

}  // namespace BackupFileScanUtil

}  // namespace hw
