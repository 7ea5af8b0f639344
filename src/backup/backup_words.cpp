/*
 * Maps the backup enums to and from their fixed words, and turns status words into the tree's hint
 * texts and icon numbers. Every function is a pure lookup.
 */
#include "backup/backup_words.h"

#include <array>

namespace hw {

std::string_view BackupStatusText(TBackupStatus status) {
  switch (status) {
    case TBackupStatus::Empty: return BackupStatusWord::Empty;
    case TBackupStatus::Incompleted: return BackupStatusWord::Incompleted;
    case TBackupStatus::PartiallyCompleted: return BackupStatusWord::PartiallyCompleted;
    case TBackupStatus::Completed: return BackupStatusWord::Completed;
  }
  // Reached only for a value outside the four enumerators, which reads as Empty.
  return BackupStatusWord::Empty;
}

std::string_view CopyStatusText(TCopyStatus status) {
  switch (status) {
    case TCopyStatus::Pending: return CopyStatusWord::Pending;
    case TCopyStatus::Loading: return CopyStatusWord::Loading;
    case TCopyStatus::Loaded: return CopyStatusWord::Loaded;
    case TCopyStatus::Offline: return CopyStatusWord::Offline;
  }
  // An out-of-range value reads as Pending.
  return CopyStatusWord::Pending;
}

std::optional<TCopyStatus> ParseCopyStatus(std::string_view word) {
  // Matching is exact and case-sensitive; this is the inverse of CopyStatusText for the four
  // words.
  if (word == CopyStatusWord::Pending) return TCopyStatus::Pending;
  if (word == CopyStatusWord::Loading) return TCopyStatus::Loading;
  if (word == CopyStatusWord::Loaded) return TCopyStatus::Loaded;
  if (word == CopyStatusWord::Offline) return TCopyStatus::Offline;
  return std::nullopt;
}

namespace BackupFileScanUtil {

bool getIsBackupItem(std::string_view scan_type) {
  // WatchFileModify and WatchFolderRename are the scan words left out, so they answer false, like
  // any unknown word.
  return scan_type == ScanTypeWord::AddBackupItem || scan_type == ScanTypeWord::BackupNowClick ||
         scan_type == ScanTypeWord::SyncTime || scan_type == ScanTypeWord::AppStart ||
         scan_type == ScanTypeWord::PcOnline || scan_type == ScanTypeWord::WatchPathExist ||
         scan_type == ScanTypeWord::ResetCopyCount;
}

}  // namespace BackupFileScanUtil

namespace BackupUtil {

std::string getNodeHint(std::string_view status_word) {
  // The loading and missing hints come from the item's own path status, while "Empty" comes from
  // the backup status; Normal and the other words pass through unchanged.
  if (status_word == BackupPathStatus::Loading) return "The directory is loading...";
  if (status_word == BackupPathStatus::NotExist) return "No backup directory exists";
  if (status_word == BackupStatusWord::Empty) return "Empty directory";
  return std::string(status_word);
}

int getNodeIcon(std::string_view path_type, std::string_view status_word) {
  struct Row {
    std::string_view word;
    int driver, folder, file;
  };
  static constexpr std::array<Row, 6> kIcons{{
      {BackupPathStatus::Loading, 16, 5, 10},
      {BackupPathStatus::NotExist, 14, 3, 9},
      {BackupStatusWord::Empty, 15, 4, 6},
      {BackupStatusWord::Completed, 13, 2, 8},
      {BackupStatusWord::PartiallyCompleted, 12, 1, 7},
      {BackupStatusWord::Incompleted, 11, 0, 6},
  }};
  // The status word picks the row and the path type picks the column. A word not in the table, or
  // a path type other than the three, gives 0.
  for (const Row& row : kIcons) {
    if (row.word != status_word) continue;
    if (path_type == BackupPathType::Driver) return row.driver;
    if (path_type == BackupPathType::Folder) return row.folder;
    if (path_type == BackupPathType::File) return row.file;
    return 0;
  }
  return 0;
}

}  // namespace BackupUtil

}  // namespace hw
