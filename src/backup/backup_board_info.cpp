/*
 * Builds the backup page's status text and posts it to the face. Board commands enter through
 * AddChange, which ties each one to this board; on the handler thread, Update edits the maps under
 * the data lock and then calls ShowBackupBoard. That sets a flag the show thread waits on. The
 * show thread copies the maps through BoardText, posts the text, then pauses up to 100 ms, so a
 * burst of changes ends in one later post.
 */
#include "backup/backup_board_info.h"

#include <chrono>
#include <memory>

#include "backup/backup_face_infos.h"
#include "backup/backup_posts.h"

namespace hw {

namespace {
// A burst of changes shows at most one text per this pause.
constexpr auto kShowPause = std::chrono::milliseconds(100);
constexpr const char* kNotEnoughText =
    "No enough computers or storage space to backup all your files and folders. Please check the Cloud Status.";
const std::string kEntryGap(8, ' ');
}  // namespace

// Example: not enough computers, plus one item "Loading" C:\A with 5 files and no cloud entries,
// gives two spaces, the notice, CRLF and two spaces, then "Backup Item C:\A Loading 5 Files.".
// With no parts the result is empty.
std::string BuildBackupBoardText(bool is_not_enough_pc, const std::vector<TBackupItemStatusInfo>& backup_items,
                                 const std::vector<TBackupItemStatusInfo>& cloud_items) {
  const std::string a = is_not_enough_pc ? kNotEnoughText : "";
  std::string b;
  for (const TBackupItemStatusInfo& item : backup_items) {
    // Backup and cloud entries share one list joined by the eight-space gap, which never leads it.
    if (!b.empty()) b += kEntryGap;
    b += "Backup Item " + item.FullPath + " " + item.StatusType + " " + std::to_string(item.FileCount) + " Files.";
  }
  for (const TBackupItemStatusInfo& item : cloud_items) {
    if (item.StatusType != "Loading") continue;
    if (!b.empty()) b += kEntryGap;
    b += "Cloud Initializing " + std::to_string(item.FileCount) + " Files.";
  }
  std::string s = a;
  if (!a.empty() && !b.empty()) s += "\r\n  ";
  s += b;
  if (!s.empty()) s = "  " + s;
  return s;
}

// One handler thread runs the commands. With start_show_thread false, nothing is ever posted and
// StopBackupBoardShow finds nothing to join.
TMyBackupBoardInfo::TMyBackupBoardInfo(bool start_show_thread) {
  AddThread(1);
  if (start_show_thread) show_thread_ = std::thread([this] { ShowLoop(); });
}

TMyBackupBoardInfo::~TMyBackupBoardInfo() {
  ClearThread();
  // The show thread is joined before the maps are destroyed, because its loop reads them through
  // BoardText.
  StopBackupBoardShow();
}

void TMyBackupBoardInfo::AddChange(ChangePtr command) {
  // Stamping board_ makes Update act on this board rather than the global MyBackupBoardInfo; other
  // commands pass through unchanged.
  if (auto* change = dynamic_cast<TBackupBoardChangeInfo*>(command.get())) change->board_ = this;
  TMyDataChange::AddChange(std::move(command));
}

void TMyBackupBoardInfo::ShowBackupBoard() {
  {
    std::lock_guard lock(show_mutex_);
    IsChange = true;
  }
  show_wake_.notify_all();
}

void TMyBackupBoardInfo::StopBackupBoardShow() {
  {
    std::lock_guard lock(show_mutex_);
    show_stopped_ = true;
  }
  show_wake_.notify_all();
  if (show_thread_.joinable()) show_thread_.join();
}

std::string TMyBackupBoardInfo::BoardText() const {
  auto guard = LockData();
  std::vector<TBackupItemStatusInfo> backup;
  std::vector<TBackupItemStatusInfo> cloud;
  // Copied in map key order, so entries come out sorted by status type; the data lock stays held
  // until the text is built.
  for (const auto& [type, item] : BackupItemStatusHash) backup.push_back(item);
  for (const auto& [type, item] : CloudItemStatusHash) cloud.push_back(item);
  return BuildBackupBoardText(IsNotEnoughPc, backup, cloud);
}

void TMyBackupBoardInfo::ShowLoop() {
  std::unique_lock lock(show_mutex_);
  while (!show_stopped_) {
    show_wake_.wait(lock, [this] { return show_stopped_ || IsChange; });
    if (show_stopped_) break;
    IsChange = false;
    // show_mutex_ is dropped while posting, so ShowBackupBoard callers never wait on BoardText's
    // data lock.
    lock.unlock();
    BackupPost::Face(std::make_unique<TPlBackupBoardShow>(BoardText()));
    lock.lock();
    // This wait ends early only on stop. A change that arrives meanwhile leaves IsChange set and
    // is shown on the next turn.
    show_wake_.wait_for(lock, kShowPause, [this] { return show_stopped_; });
  }
}

void TBackupBoardChangeInfo::Update() {
  TMyBackupBoardInfo* board = board_ != nullptr ? board_ : MyBackupBoardInfo;
  if (board == nullptr) return;
  {
    auto guard = board->LockData();
    Change(*board);
  }
  board->ShowBackupBoard();
}

void TBackupItemStatusAddInfo::Change(TMyBackupBoardInfo& board) {
  // Replaces the entry for this status type and restarts its count at 0. A later count for a type
  // with no entry is ignored.
  board.BackupItemStatusHash[StatusType] = {StatusType, FullPath, 0};
}

void TBackupItemStatusFileCountInfo::Change(TMyBackupBoardInfo& board) {
  auto it = board.BackupItemStatusHash.find(StatusType);
  if (it != board.BackupItemStatusHash.end()) it->second.FileCount = FileCount;
}

void TBackupItemStatusRemoveInfo::Change(TMyBackupBoardInfo& board) { board.BackupItemStatusHash.erase(StatusType); }

void TCloudItemStatusAddInfo::Change(TMyBackupBoardInfo& board) {
  board.CloudItemStatusHash[StatusType] = {StatusType, {}, 0};
}

void TCloudItemStatusFileCountInfo::Change(TMyBackupBoardInfo& board) {
  auto it = board.CloudItemStatusHash.find(StatusType);
  if (it != board.CloudItemStatusHash.end()) it->second.FileCount = FileCount;
}

void TCloudItemStatusRemoveInfo::Change(TMyBackupBoardInfo& board) { board.CloudItemStatusHash.erase(StatusType); }

}  // namespace hw
