// The fixed words of network backup (path types, item, file and copy states,
// scan triggers) and the tree's hint texts and icon numbers for them. Stored,
// sent and shown exactly as written. Thread-safe (no state).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hw {

namespace BackupPathType {
inline constexpr std::string_view Driver = "Driver";
inline constexpr std::string_view Folder = "Folder";
inline constexpr std::string_view File = "File";
}  // namespace BackupPathType

// An item's own state: found on disk by a scan, missing, or not scanned yet.
namespace BackupPathStatus {
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view Normal = "Normal";
inline constexpr std::string_view NotExist = "NotExist";
}  // namespace BackupPathStatus

namespace BackupStatusWord {
inline constexpr std::string_view Empty = "Empty";
inline constexpr std::string_view Incompleted = "Incompleted";
inline constexpr std::string_view PartiallyCompleted = "Partially completed";
inline constexpr std::string_view Completed = "Completed";
}  // namespace BackupStatusWord

namespace CopyStatusWord {
inline constexpr std::string_view Pending = "Pending";
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view Loaded = "Loaded";
inline constexpr std::string_view Offline = "Offline";
}  // namespace CopyStatusWord

namespace ScanTypeWord {
inline constexpr std::string_view AddBackupItem = "AddBackupItem";
inline constexpr std::string_view BackupNowClick = "BackupNowClick";
inline constexpr std::string_view SyncTime = "SyncTime";
inline constexpr std::string_view AppStart = "AppStart";
inline constexpr std::string_view PcOnline = "PcOnline";
inline constexpr std::string_view WatchPathExist = "WatchPathExist";
inline constexpr std::string_view ResetCopyCount = "ResetCopyCount";
inline constexpr std::string_view WatchFileModify = "WatchFileModify";
inline constexpr std::string_view WatchFolderRename = "WatchFolderRename";
}  // namespace ScanTypeWord

// The status of a mirror-tree node. Kept as a byte per node: a large item has
// hundreds of thousands of them.
enum class TBackupStatus : std::uint8_t { Empty, Incompleted, PartiallyCompleted, Completed };
inline constexpr int kBackupStatusCount = 4;

std::string_view BackupStatusText(TBackupStatus status);

enum class TCopyStatus : std::uint8_t { Pending, Loading, Loaded, Offline };

std::string_view CopyStatusText(TCopyStatus status);
// Exactly one of the four words; anything else is no copy status.
std::optional<TCopyStatus> ParseCopyStatus(std::string_view word);

namespace BackupFileScanUtil {
// Whether a scan of this type covers the whole item (the seven item triggers).
bool getIsBackupItem(std::string_view scan_type);
}  // namespace BackupFileScanUtil

namespace BackupUtil {
// The text the tree shows for a status word; other words are shown as they are.
std::string getNodeHint(std::string_view status_word);
// The tree icon for a path type and status word; 0 for other path types.
int getNodeIcon(std::string_view path_type, std::string_view status_word);
}  // namespace BackupUtil

}  // namespace hw
