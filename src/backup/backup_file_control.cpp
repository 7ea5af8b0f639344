/*
 * Carries out backup requests for the control commands and other callers. Paths are normalized and
 * checked. Item changes run through handles synchronously with Update, while reads and scans are
 * posted to the model queue. Each change returns a TBackupControlResult holding an error text, or
 * on success the path type. Adding first reserves the path in ItemPaths so that overlapping items
 * are refused, and releases that reservation if the handle takes nothing.
 */
#include "backup/backup_file_control.h"

#include <memory>

#include "backup/backup_area_hooks.h"
#include "backup/backup_change_infos.h"
#include "backup/backup_handles.h"
#include "backup/backup_now_flag.h"
#include "backup/backup_path_text.h"
#include "backup/backup_posts.h"
#include "backup/backup_view_read_infos.h"
#include "backup/my_backup_file_info.h"
#include "core/fronts/core_fronts.h"
#include "core/util/path_text.h"
#include "platform/file_system.h"

namespace hw {

namespace {

// An absolute path with no empty, "." or ".." component and no control character.
bool IsPlainAbsolutePath(const std::string& path) {
  // Only paths rooted at '/' are accepted; "/" alone passes. Tracing "/a//b": part "a" passes,
  // then the empty part between the slashes fails. A trailing slash fails the same way.
  if (path.empty() || path.front() != '/') return false;
  if (path == "/") return true;
  std::string_view rest(path);
  rest.remove_prefix(1);
  while (true) {
    const auto cut = rest.find('/');
    const std::string_view part = rest.substr(0, cut);
    if (part.empty() || part == "." || part == "..") return false;
    for (const char c : part) {
      // The byte is read as unsigned, so UTF-8 bytes of 0x80 and up pass and only bytes below 0x20
      // fail.
      if (static_cast<unsigned char>(c) < 0x20) return false;
    }
    if (cut == std::string_view::npos) return true;
    rest.remove_prefix(cut + 1);
  }
}

std::string Normalized(const std::string& path) {
  // Each request applies this before any check, so items are stored and looked up in one form.
  return std::string(BackupPathText::TrimSeparator(path, '/'));
}

bool IsItem(const std::string& path) {
  return MyBackupFileInfo != nullptr && MyBackupFileInfo->ItemPaths().Contains(path);
}

std::string CopyCountError() {
  return "The copy count must be between " + std::to_string(TMyBackupFileControl::kMinCopyCount) + " and " +
         std::to_string(TMyBackupFileControl::kMaxCopyCount);
}

bool IsCopyCount(int copy_count) {
  return copy_count >= TMyBackupFileControl::kMinCopyCount && copy_count <= TMyBackupFileControl::kMaxCopyCount;
}

// Error text set, with an empty path type.
TBackupControlResult Failed(std::string message) { return {std::move(message), {}}; }

void QueueScanForAll(std::string_view scan_type) {
  BackupPost::Model(std::make_unique<TBackupPathScanAndJobnfo>(std::string(scan_type)));
}

}  // namespace

TBackupControlResult TMyBackupFileControl::AddBackupPath(const std::string& full_path) {
  TBackupAddRequest request;
  request.FullPath = full_path;
  return AddBackupPath(request);
}

TBackupControlResult TMyBackupFileControl::AddBackupPath(const TBackupAddRequest& request) {
  // The cheap checks run first and the claim on ItemPaths runs last, so a refused request never
  // leaves a reserved path behind.
  if (MyBackupFileInfo == nullptr) return Failed("Network backup is not running");
  const std::string path = Normalized(request.FullPath);
  if (!IsPlainAbsolutePath(path)) return Failed("Not an absolute path: " + request.FullPath);
  // The range is checked only when a count is given; an unset count reaches the handle as nullopt.
  if (request.CopyCount && !IsCopyCount(*request.CopyCount)) return Failed(CopyCountError());
  // A password is required only when encryption is explicitly asked for and turned on.
  if (request.EncryptionGiven && request.IsEncrypt && request.Password.empty()) {
    return Failed("An encrypted backup item needs a password");
  }
  const auto entry = platform::StatPath(path);
  // The symlink case is tested before the general kind test so that it gets its own message
  // instead of "No folder or file".
  if (entry && entry->kind == platform::EntryKind::Symlink) {
    return Failed(path + " is a symbolic link; links are not followed, add the folder or file it points to");
  }
  if (!entry || (entry->kind != platform::EntryKind::Directory && entry->kind != platform::EntryKind::File)) {
    return Failed("No folder or file at " + path);
  }
  // Either reports an overlap or reserves the path. For example, with item /data, adding /data/x
  // gives Inside, and adding / gives Around.
  if (const auto overlap = MyBackupFileInfo->ItemPaths().TryClaim(path)) {
    switch (overlap->How) {
      case TBackupItemOverlap::Kind::Same: return Failed(path + " is already a backup item");
      case TBackupItemOverlap::Kind::Inside:
        return Failed(path + " lies inside the backup item " + overlap->Other);
      case TBackupItemOverlap::Kind::Around:
        return Failed(path + " contains the backup item " + overlap->Other + "; remove that item first");
    }
  }
  TBackupPathAddHandle handle(path);
  handle.GivenCopyCount = request.CopyCount;
  if (request.EncryptionGiven) {
    handle.EncryptionGiven = true;
    handle.IsEncrypt = request.IsEncrypt;
    // With encryption off, a password or hint sent along is cleared and not handed on.
    handle.Password = request.IsEncrypt ? request.Password : std::string();
    handle.PasswordHint = request.IsEncrypt ? request.PasswordHint : std::string();
  }
  handle.Update();
  // An empty type means the handle did not take the item. The reservation is removed so the path
  // can be added again later.
  if (handle.PathType.empty()) {
    MyBackupFileInfo->ItemPaths().Remove(path);
    return Failed("No folder or file at " + path);
  }
  return {{}, handle.PathType};
}

TBackupControlResult TMyBackupFileControl::RemoveBackupPath(const std::string& full_path) {
  const std::string path = Normalized(full_path);
  if (!IsItem(path)) return Failed(path + " is not a backup item");
  // The handle runs here on the caller's thread, inside the gate's shared lock when called from a
  // control command.
  TBackupPathRemoveHandle(path).Update();
  return {};
}

TBackupControlResult TMyBackupFileControl::ReSetBackupCopyCount(const std::string& full_path, int copy_count) {
  const std::string path = Normalized(full_path);
  if (!IsItem(path)) return Failed(path + " is not a backup item");
  if (!IsCopyCount(copy_count)) return Failed(CopyCountError());
  TBackupPathSetCopyCount(path, copy_count).Update();
  return {};
}

TBackupControlResult TMyBackupFileControl::EnableBackupPath(const std::string& full_path) {
  const std::string path = Normalized(full_path);
  if (!IsItem(path)) return Failed(path + " is not a backup item");
  TBackupPathEnableHandle(path).Update();
  return {};
}

TBackupControlResult TMyBackupFileControl::DisableBackupPath(const std::string& full_path) {
  const std::string path = Normalized(full_path);
  if (!IsItem(path)) return Failed(path + " is not a backup item");
  TBackupPathDisableHandle(path).Update();
  return {};
}

void TMyBackupFileControl::ShowBackupFileStatus(const std::string& folder_path) {
  // Only posts the read. The list reaches the view later, which is why backup_show waits on the
  // view's generation.
  BackupPost::ModelFront(std::make_unique<TBackupFileReadLvInfo>(folder_path));
}

void TMyBackupFileControl::ShowBackupFileDetail(const std::string& file_path) {
  BackupPost::ModelFront(std::make_unique<TBackupFileReadDetailInfo>(file_path));
}

void TMyBackupFileControl::ShowBackupProperties() {
  BackupPost::Model(std::make_unique<TBackupPathReadPropertiesInfo>());
  // Posts the properties read and also opens the priority view through the hooks.
  BackupHooks().ShowPcBackupPriority();
}

void TMyBackupFileControl::ShowPcBackupPriority() { BackupHooks().ShowPcBackupPriority(); }

TBackupControlResult TMyBackupFileControl::BackupNowClick() {
  if (BackupNowFlag == nullptr || !BackupNowFlag->HasItems()) return Failed("There is no backup item to back up");
  // TryBegin refuses while a pass is running. The pass ends through TBackupTvBackupStopInfo, whose
  // End call frees the flag.
  if (!BackupNowFlag->TryBegin()) return Failed("A backup pass is running; Back Up Now is available when it ends");
  QueueScanForAll(ScanTypeWord::BackupNowClick);
  return {};
}

void TMyBackupFileControl::PcOnlineBackup() { QueueScanForAll(ScanTypeWord::PcOnline); }

void TMyBackupFileControl::SyncTimeBackup() { QueueScanForAll(ScanTypeWord::SyncTime); }

void TMyBackupFileControl::PcOnlineNotice(const std::string& pc_id) {
  // The own pc is ignored. When NotePcOnline returns false, no scan is queued here. The stop
  // command queues the PcOnline scan later if End then returns true.
  if (pc_id == FaceMyPcID || BackupNowFlag == nullptr) return;
  if (BackupNowFlag->NotePcOnline()) QueueScanForAll(ScanTypeWord::PcOnline);
}

}  // namespace hw
