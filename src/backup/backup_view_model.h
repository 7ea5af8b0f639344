// The view model of network backup (MyBackupView): the backup tree, the file
// list of the selected folder, the file detail, the properties dialog's lists,
// the progress panel, the status board, the scheduled-backup captions and the
// enabled state of the page's commands. Face commands change it on the face
// thread; the control interface and worker threads read it. Thread-safe: one
// lock guards everything, including the selected-folder path that workers test.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "backup/backup_view_texts.h"
#include "core/util/date_time.h"

namespace hw {

// One tree row: an item (top-level) or a folder below it.
struct TVstBackupItemData {
  std::string FullPath;
  std::string Status;  // the status text ("Empty directory", "Completed", ...)
  std::int32_t FileCount = 0;
  std::int32_t IconIndex = 0;
  std::int32_t CopyCount = 0;  // top-level rows only
  std::int64_t ItemSize = 0;
  bool IsEncrypt = false;  // top-level rows only
  std::int64_t CompletedSpace = 0;
};

// One file-list row (also the fields of TBackupLvAddInfo).
struct TBackupLvRow {
  std::string FullPath;
  bool IsFolder = false;
  std::int64_t FileSize = 0;
  DateTime FileTime{};
  std::string CopyCountText;  // blank for folders
  std::string BackupStatusShow;
  std::string BackupStatus;
};

struct TShowCopyInfo {
  std::string PcID;
  std::string OwnerID;  // the holder's name
  std::string OwnerStatus;
  std::string OwnerOnlineTime;  // "Online" or the last-online date-time
};

struct TBackupDetailData {
  std::string FullPath;
  std::int64_t FileSize = 0;
  std::string BackupStatus;  // shown status
  std::int32_t FileCount = 0;  // "Copy Quantity:": loaded copies
  std::vector<TShowCopyInfo> ShowCopyHash;
};

struct TBackupPathCopyQtyInfo {
  std::string FullPath;
  std::string PathType;
  std::int32_t FileCount = 0;
  std::int32_t CopyCount = 0;
  std::int64_t Size = 0;
};

// A tree row as the views and the control interface show it.
struct TBackupTreeRowView {
  TVstBackupItemData Data;
  bool IsTopLevel = false;
  std::string PathText;    // column "Item Path"
  std::string StatusText;  // column "Status"
  std::int32_t TopCopyCount = 0;
  std::vector<std::string> ChildPaths;
};

struct TBackupProgressView {
  bool Visible = false;
  std::int64_t CompletedSize = 0;
  std::int64_t TotalSize = 0;
  std::string Text;  // "1.5 KB/3 KB"
  std::int64_t Percent = 0;
};

struct TBackupCommandsView {
  bool Detail = false;
  bool Open = false;
  bool Remove = false;
  bool Explorer = false;
  bool Properties = false;
  bool SyncButton = false;
};

class TBackupViewModel {
 public:
  // --- tree ---
  // Finds or creates the top-level row and sets its fields; true when the
  // tree now has exactly one top-level row (the first item).
  bool TvAddRoot(const std::string& path, int icon, const std::string& status, bool is_encrypt, int copy_count);
  // Creates the missing rows from the nearest existing ancestor down to `path`.
  void TvAddChild(const std::string& path);
  void TvIcon(const std::string& path, const std::string& status, int icon);
  void TvCopyCount(const std::string& path, int copy_count);
  void TvSpace(const std::string& path, std::int32_t file_count, std::int64_t size);
  // Upward walks from the row of `path` (or of its parent directory).
  void TvAddFile(const std::string& path, std::int64_t size);
  void TvRemoveFile(const std::string& path, std::int64_t size, std::int32_t file_count);
  void TvAddCompletedSpace(const std::string& path, std::int64_t space);
  void TvSetCompletedSpace(const std::string& path, std::int64_t space);
  // True when no top-level row is left.
  bool TvRemoveRoot(const std::string& path);
  void TvRemoveChild(const std::string& path);

  // --- selection (a tree row gets the focus) ---
  void SelectRow(const std::string& path);
  void ClearSelection();
  std::string SelectedPath() const;
  // The parent directory of `path` is the selected folder.
  bool IsSelectedChild(const std::string& path) const;
  bool IsSelectedPath(const std::string& path) const;

  // --- file list ---
  void LvReadFolder(const std::string& folder, std::vector<TBackupLvRow> rows);
  void LvAdd(TBackupLvRow row);
  void LvStatus(const std::string& path, const std::string& shown, const std::string& stored,
                const std::string& copy_text);
  void LvRemove(const std::string& path);

  // --- dialogs ---
  void ShowDetail(TBackupDetailData detail);
  void ShowProperties(std::vector<TBackupPathCopyQtyInfo> rows);
  void ShowDestinations(std::vector<TBackupPriorityInfo> rows);
  void VtAdd(const std::string& path);
  void VtRemove(const std::string& path);

  // --- captions and totals ---
  void SetSyncButton(int sync_mins);
  void SetSyncTimeText(const std::string& text);
  void RefreshItemSpace();
  void SetItemCommands(bool enabled);  // "Properties" and the scheduled-backup button

  // --- progress panel; each change returns whether the hide delay restarts ---
  bool PgRefresh(std::int64_t completed, std::int64_t total);
  bool PgAddCompleted(std::int64_t size);
  bool PgRemoveCompleted(std::int64_t size);
  void PgHide();

  // --- status board ---
  // Shows `text`; returns the text to hide after the linger delay when `text`
  // is empty while the board is visible.
  std::optional<std::string> BoardShow(const std::string& text);
  // Hides the board if it still shows `remembered`.
  void BoardHide(const std::string& remembered);
  void HideBoard();

  // --- reading, for the control interface and tests ---
  std::vector<TBackupTreeRowView> TopRows() const;
  std::optional<TBackupTreeRowView> Row(const std::string& path) const;
  std::vector<TBackupLvRow> ListRows() const;
  std::string ListFolder() const;
  std::optional<TBackupDetailData> Detail() const;
  std::vector<TBackupPathCopyQtyInfo> Properties() const;
  std::vector<TBackupPriorityInfo> Destinations() const;
  std::set<std::string> VtPaths() const;
  TBackupProgressView Progress() const;
  std::string BoardText() const;
  bool BoardVisible() const;
  std::string SyncTimeText() const;
  std::string SyncButtonCaption() const;
  std::string SyncButtonHint() const;
  std::int64_t ItemSpaceTotal() const;
  TBackupCommandsView Commands() const;

  // Counters of file-list fills and detail shows, and waiting for the next one.
  std::uint64_t ListGeneration() const;
  std::uint64_t DetailGeneration() const;
  // True once the list was filled for `folder` after generation `after`.
  bool WaitListFilled(const std::string& folder, std::uint64_t after, std::chrono::milliseconds timeout) const;
  // True once a detail of `path` was shown after generation `after`.
  bool WaitDetailShown(const std::string& path, std::uint64_t after, std::chrono::milliseconds timeout) const;

 private:
  struct TreeNode {
    TVstBackupItemData Data;
    TreeNode* Parent = nullptr;
    std::vector<TreeNode*> Children;
  };

  TreeNode* FindRow(const std::string& path) const;
  TreeNode* RowOrParentRow(const std::string& path) const;
  TreeNode* NewRow(const std::string& path, TreeNode* parent);
  void DeleteRow(TreeNode* row);
  bool SelectionWithin(const TreeNode& row) const;
  void ClearListLocked();
  TBackupTreeRowView ViewOf(const TreeNode& row) const;
  bool RefreshProgressLocked();

  mutable std::mutex mutex_;
  mutable std::condition_variable shown_;
  std::uint64_t list_generation_ = 0;
  std::uint64_t detail_generation_ = 0;

  std::unordered_map<std::string, std::unique_ptr<TreeNode>> rows_;
  std::vector<TreeNode*> top_rows_;
  std::string selected_;
  TBackupCommandsView commands_;

  std::string list_folder_;
  std::vector<TBackupLvRow> list_rows_;
  std::optional<TBackupDetailData> detail_;
  std::vector<TBackupPathCopyQtyInfo> properties_;
  std::vector<TBackupPriorityInfo> destinations_;
  std::set<std::string> vt_paths_;

  std::string sync_time_text_ = "N/A";
  std::string sync_caption_;
  std::string sync_hint_;
  std::int64_t item_space_total_ = 0;

  std::int64_t completed_size_ = 0;
  std::int64_t total_size_ = 0;
  std::int64_t last_shown_completed_ = -1;
  bool progress_visible_ = false;

  std::string board_text_;
  bool board_visible_ = false;
};

// The process's view model; set by the core while it exists.
inline TBackupViewModel* MyBackupView = nullptr;

// Set by the upload side just before it records the first completed copy of
// this run; until then the progress panel stays hidden.
inline std::atomic<bool> IsBackupCopyCompletedThisRun{false};

// The selected-folder tests of the handles; false without a view model.
bool IsSelectedChild(const std::string& path);
bool IsSelectedPath(const std::string& path);

}  // namespace hw
