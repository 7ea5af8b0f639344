/*
 * Rebuilds the backup model at start-up from the state document. ReadItems turns each item entry
 * with a usable path into a TBackupPathReadHandle. ReadTrees then walks each item's tree
 * recursively and replays its files, folders and copies through read handles. Step counts entries,
 * yields and posts progress every kReadBatch entries, and latches stopped_ once the run check
 * fails, so reading ends at any depth. Afterwards the start-up scan is queued unless reading
 * stopped, and the read-completed command is posted in every case.
 */
#include "backup/backup_xml_read.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "backup/backup_area_hooks.h"
#include "backup/backup_board_info.h"
#include "backup/backup_change_infos.h"
#include "backup/backup_handles.h"
#include "backup/backup_path_text.h"
#include "backup/backup_posts.h"
#include "backup/backup_xml.h"
#include "core/settings/computer_id.h"
#include "core/settings/settings_singletons.h"
#include "core/util/encrypt.h"
#include "core/util/number_text.h"
#include "core/util/path_text.h"
#include "core/xml_store/xml_nodes.h"
#include "core/xml_store/xml_util.h"
#include "net/registry/my_net_pc_info.h"

namespace hw {

namespace {

// After this many stepped entries the thread yields and the board gets the running count.
constexpr int kReadBatch = 10;
// The status key that is added before each item's tree, used for its progress counts and removed
// after it.
constexpr const char* kLoading = "Loading";

using MyXmlUtil::GetChildValue;

// A missing or non-numeric value reads as 0.
std::int64_t ReadInt(pugi::xml_node node, const char* name) {
  return ParseInt(GetChildValue(node, name)).value_or(0);
}

// The caller picks the fallback: files use day 0 and folders the current time.
DateTime ReadTime(pugi::xml_node node, DateTime unreadable) {
  const auto days = ParseNumber(GetChildValue(node, BackupXmlName::LastWriteTime));
  return days ? FromDayCount(*days) : unreadable;
}

// A name from the state file names one entry inside its folder and nothing else.
bool IsPlainName(const std::string& name, char separator) {
  // Rejects empty, "." and "..", the item's separator, '/' and control characters, so joining the
  // name to its parent path cannot climb out of the folder or reach into another one.
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    if (c == separator || c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// Prefers "fn" and falls back to the list key attribute "k".
std::string EntryName(pugi::xml_node entry) {
  std::string name = GetChildValue(entry, BackupXmlName::FileName);
  return name.empty() ? std::string(entry.attribute("k").value()) : name;
}

// Only absolute forms pass: a leading '/' or what IsWindowsForm accepts. Any control character
// rejects the path.
bool IsUsableItemPath(const std::string& path) {
  if (path.empty()) return false;
  for (const char c : path) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return path.front() == '/' || MyFilePath::IsWindowsForm(path);
}

// A missing or unknown type reads as Folder.
std::string ItemPathType(pugi::xml_node item) {
  const std::string type = GetChildValue(item, BackupXmlName::PathType);
  if (type == BackupPathType::Driver || type == BackupPathType::File) return type;
  return std::string(BackupPathType::Folder);
}

// The setting's CopyCount, raised to at least 1, or 1 when no settings exist.
int DefaultCopyCount() {
  return BackupFileSafeSettingInfo != nullptr ? std::max(1, BackupFileSafeSettingInfo->get().CopyCount) : 1;
}

}  // namespace

// ReadItems runs before ReadTrees, so each item's handle has run before any file handle of its
// tree.
void TMyBackupXmlRead::Update() {
  if (MyXmlNodes.BackupPathHash) {
    ReadItems();
    ReadTrees();
  }
  // The first scan compares the disk with the trees just read.
  if (!stopped_ && IsRun()) {
    BackupPost::Model(std::make_unique<TBackupPathScanAndJobnfo>(std::string(ScanTypeWord::AppStart)));
  }
  BackupPost::Model(std::make_unique<TBackupXmlReadCompleted>());
}

void TMyBackupXmlRead::ReadItems() {
  // This loop checks IsRun per item rather than calling Step, so items do not add to total_.
  for (pugi::xml_node item = MyXmlNodes.BackupPathHash.first_child(); item && IsRun(); item = item.next_sibling()) {
    const std::string path = GetChildValue(item, BackupXmlName::FullPath);
    if (!IsUsableItemPath(path)) continue;
    TBackupPathReadHandle handle(path);
    handle.PathType = ItemPathType(item);
    // A missing, non-numeric or below-1 count is replaced by the default and written back through
    // a posted TBackupPathCopyCountXml. Large counts are capped: "5000000" reads as 1000000.
    const auto copies = ParseInt(GetChildValue(item, BackupXmlName::CopyCount));
    if (copies && *copies >= 1) {
      handle.CopyCount = static_cast<int>(std::min<std::int64_t>(*copies, 1000000));
    } else {
      handle.CopyCount = DefaultCopyCount();
      BackupPost::Xml(std::make_unique<TBackupPathCopyCountXml>(path, handle.CopyCount));
    }
    handle.IsEncrypt = BackupXmlText::ReadBool(GetChildValue(item, BackupXmlName::IsEncrypt));
    // The stored text goes through MyEncrypt::DecodeStr, the counterpart of the EncodeStr used
    // when the item was written.
    handle.Password = MyEncrypt::DecodeStr(GetChildValue(item, BackupXmlName::Password));
    handle.PasswordHint = GetChildValue(item, BackupXmlName::PasswordHint);
    handle.FolderSpace = ReadInt(item, BackupXmlName::FileSize);
    handle.FileCount = static_cast<std::int32_t>(ReadInt(item, BackupXmlName::PathFileCount));
    handle.Update();
  }
}

void TMyBackupXmlRead::ReadTrees() {
  // Stops on stopped_, which Step latches, instead of asking IsRun again.
  for (pugi::xml_node item = MyXmlNodes.BackupPathHash.first_child(); item && !stopped_; item = item.next_sibling()) {
    const std::string path = GetChildValue(item, BackupXmlName::FullPath);
    if (!IsUsableItemPath(path)) continue;
    BackupPost::Board(std::make_unique<TBackupItemStatusAddInfo>(kLoading, path));
    ReadFolder(item.child(BackupXmlName::RootFolder), path, MyFilePath::getSeparator(path),
               ItemPathType(item) == BackupPathType::File);
    BackupPost::Board(std::make_unique<TBackupItemStatusRemoveInfo>(kLoading));
  }
}

// Works in three passes: the files, then the subfolders recursively, then the copies of each file.
// For a single-file root every file takes the item path itself, and subfolders are ignored.
void TMyBackupXmlRead::ReadFolder(pugi::xml_node folder, const std::string& path, char separator,
                                  bool is_single_file_root) {
  if (!folder) return;
  const pugi::xml_node files = folder.child(BackupXmlName::FileList);
  auto file_path = [&](const std::string& name) {
    return is_single_file_root ? path : BackupPathText::Join(path, name, separator);
  };
  for (pugi::xml_node file = files.first_child(); file; file = file.next_sibling()) {
    if (!Step()) return;
    const std::string name = EntryName(file);
    if (!IsPlainName(name, separator)) continue;
    TBackupFileReadHandle(file_path(name), false, ReadInt(file, BackupXmlName::FileSize),
                          ReadTime(file, FromDayCount(0)))
        .Update();
  }
  if (!is_single_file_root) {
    for (pugi::xml_node sub = folder.child(BackupXmlName::FolderList).first_child(); sub; sub = sub.next_sibling()) {
      if (!Step()) return;
      const std::string name = EntryName(sub);
      if (!IsPlainName(name, separator)) continue;
      const std::string sub_path = BackupPathText::Join(path, name, separator);
      // A folder handle always gets size 0, and a folder without a readable time gets the current
      // time.
      TBackupFileReadHandle(sub_path, true, 0, ReadTime(sub, NowUtc())).Update();
      ReadFolder(sub, sub_path, separator, false);
      // Once a nested call has stopped, the whole walk unwinds at once.
      if (stopped_) return;
    }
  }
  // The copy pass rereads each file's name, size and time and calls Step per copy, not per file.
  for (pugi::xml_node file = files.first_child(); file; file = file.next_sibling()) {
    const std::string name = EntryName(file);
    if (!IsPlainName(name, separator)) continue;
    const std::string this_path = file_path(name);
    const std::int64_t size = ReadInt(file, BackupXmlName::FileSize);
    const DateTime time = ReadTime(file, FromDayCount(0));
    for (pugi::xml_node copy = file.child(BackupXmlName::CopyList).first_child(); copy; copy = copy.next_sibling()) {
      if (!Step()) return;
      std::string owner = GetChildValue(copy, BackupXmlName::CopyOwner);
      // The owner falls back to the list key; anything IsValidID rejects is skipped.
      if (owner.empty()) owner = copy.attribute("k").value();
      if (!MyComputerID::IsValidID(owner)) continue;
      const std::string status = GetChildValue(copy, BackupXmlName::CopyStatus);
      if (status == CopyStatusWord::Offline) {
        // The position is held within [0, size]: a stored 900 for a 500-byte file reads as 500,
        // and a negative value reads as 0.
        const std::int64_t position = std::clamp<std::int64_t>(ReadInt(copy, BackupXmlName::Position), 0, size);
        TBackupCopyAddHandle(this_path, owner, TCopyStatus::Offline).Update();
        TBackupOfflineUpload upload;
        upload.PcID = owner;
        // The registry's name for the computer when there is a registry, else the owner ID.
        upload.PcName = MyNetPcInfo != nullptr ? MyNetPcInfo->ReadPcName(owner) : owner;
        upload.FilePath = this_path;
        upload.Position = position;
        upload.FileSize = size;
        upload.FileTime = time;
        BackupHooks().AddOfflineUpload(upload);
      } else if (status == CopyStatusWord::Loaded) {
        TBackupCopyLoadedReadHandle(this_path, owner, size).Update();
      }
      // Any other word is no copy this version knows; the next pass places the file again.
    }
  }
}

bool TMyBackupXmlRead::Step() {
  // Checked first, so nothing is counted after stopping; stopped_ never resets.
  if (stopped_) return false;
  ++total_;
  // batch_ restarts at 0, so progress is posted on the 10th, 20th and later stepped entries.
  if (++batch_ >= kReadBatch) {
    batch_ = 0;
    std::this_thread::yield();
    BackupPost::Board(std::make_unique<TBackupItemStatusFileCountInfo>(kLoading, total_));
  }
  if (!IsRun()) stopped_ = true;
  return !stopped_;
}

}  // namespace hw
