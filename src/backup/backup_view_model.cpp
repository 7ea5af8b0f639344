/*
 * Holds what the backup view shows, behind one mutex: a tree of rows, the selection, the file list
 * of the selected folder, dialog contents, progress, the board and captions. rows_ owns every tree
 * node by full path, while top_rows_ and each node's Children hold raw pointers into it, so a row
 * must be deleted through DeleteRow. Public methods take mutex_, and FindRow, NewRow, DeleteRow,
 * ViewOf and the *Locked helpers expect it held. Readers return copies. LvReadFolder and
 * ShowDetail bump generation counters and notify shown_ for the Wait methods.
 */
#include "backup/backup_view_model.h"

#include <algorithm>

#include "backup/backup_path_text.h"
#include "core/util/path_text.h"
#include "core/util/percentage_text.h"

namespace hw {

namespace {

// These are the defaults of a freshly made row, kept until TvAddRoot or TvIcon posts its real
// status.
constexpr int kNewRowIcon = 4;
constexpr const char* kNewRowStatus = "Empty directory";

// The parent directory, or nothing at a root.
std::optional<std::string> ParentOf(const std::string& path) {
  std::string parent = MyString::CutLastFolder(path);
  // An empty or unchanged result counts as a root, which ends the upward walks in TvAddChild and
  // RowOrParentRow.
  if (parent.empty() || parent == path) return std::nullopt;
  return parent;
}

}  // namespace

// --- tree ---

TBackupViewModel::TreeNode* TBackupViewModel::FindRow(const std::string& path) const {
  auto it = rows_.find(path);
  return it == rows_.end() ? nullptr : it->second.get();
}

// File paths have no tree row, so they fall back to their folder's row. A miss on both gives null.
TBackupViewModel::TreeNode* TBackupViewModel::RowOrParentRow(const std::string& path) const {
  if (TreeNode* row = FindRow(path)) return row;
  auto parent = ParentOf(path);
  return parent ? FindRow(*parent) : nullptr;
}

// Callers create a row only after FindRow missed. The row is appended to its parent's children, or
// to top_rows_ for a root.
TBackupViewModel::TreeNode* TBackupViewModel::NewRow(const std::string& path, TreeNode* parent) {
  auto row = std::make_unique<TreeNode>();
  row->Data.FullPath = path;
  row->Data.Status = kNewRowStatus;
  row->Data.IconIndex = kNewRowIcon;
  row->Parent = parent;
  TreeNode* raw = row.get();
  (parent != nullptr ? parent->Children : top_rows_).push_back(raw);
  rows_[path] = std::move(row);
  return raw;
}

// Each child removes itself from Children, so the loop drains the list back to front. Erasing from
// rows_ frees the node, so it comes last and the pointer is dead afterwards.
void TBackupViewModel::DeleteRow(TreeNode* row) {
  while (!row->Children.empty()) DeleteRow(row->Children.back());
  auto& siblings = row->Parent != nullptr ? row->Parent->Children : top_rows_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), row), siblings.end());
  rows_.erase(row->Data.FullPath);
}

// True when the selection equals this row's path or lies below it, as
// MyMatchMask::CheckEqualsOrChild decides.
bool TBackupViewModel::SelectionWithin(const TreeNode& row) const {
  return !selected_.empty() && MyMatchMask::CheckEqualsOrChild(selected_, row.Data.FullPath);
}

// Called with mutex_ held.
void TBackupViewModel::ClearListLocked() {
  list_rows_.clear();
  list_folder_.clear();
}

// True only when this call created the first top row. Example: adding C:\Docs to an empty tree
// returns true; adding it again, or adding a second root, returns false.
bool TBackupViewModel::TvAddRoot(const std::string& path, int icon, const std::string& status, bool is_encrypt,
                                 int copy_count) {
  std::lock_guard lock(mutex_);
  TreeNode* row = FindRow(path);
  const bool created = row == nullptr;
  if (created) row = NewRow(path, nullptr);
  row->Data.IconIndex = icon;
  row->Data.Status = status;
  row->Data.IsEncrypt = is_encrypt;
  row->Data.CopyCount = copy_count;
  return created && top_rows_.size() == 1;
}

void TBackupViewModel::TvAddChild(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (FindRow(path) != nullptr) return;
  TreeNode* ancestor = nullptr;
  // Walks up to the nearest existing row; a path with no row above it is ignored.
  for (auto parent = ParentOf(path); parent && ancestor == nullptr; parent = ParentOf(*parent)) {
    ancestor = FindRow(*parent);
  }
  if (ancestor == nullptr) return;
  const char separator = MyFilePath::getSeparator(path);
  std::string at = ancestor->Data.FullPath;
  // Creates each missing level down to the path. Example: with only C:\Docs present, C:\Docs\a\b
  // adds C:\Docs\a and then C:\Docs\a\b under it.
  for (std::string_view part : BackupPathText::RelativeComponents(path, at, separator)) {
    at = BackupPathText::Join(at, part, separator);
    TreeNode* existing = FindRow(at);
    ancestor = existing != nullptr ? existing : NewRow(at, ancestor);
  }
}

// Unknown paths are ignored, as in TvCopyCount and TvSpace.
void TBackupViewModel::TvIcon(const std::string& path, const std::string& status, int icon) {
  std::lock_guard lock(mutex_);
  if (TreeNode* row = FindRow(path)) {
    row->Data.Status = status;
    row->Data.IconIndex = icon;
  }
}

void TBackupViewModel::TvCopyCount(const std::string& path, int copy_count) {
  std::lock_guard lock(mutex_);
  if (TreeNode* row = FindRow(path)) row->Data.CopyCount = copy_count;
}

void TBackupViewModel::TvSpace(const std::string& path, std::int32_t file_count, std::int64_t size) {
  std::lock_guard lock(mutex_);
  if (TreeNode* row = FindRow(path)) {
    row->Data.FileCount = file_count;
    row->Data.ItemSize = size;
  }
}

void TBackupViewModel::TvAddFile(const std::string& path, std::int64_t size) {
  std::lock_guard lock(mutex_);
  // The file and its size are added to its folder's row and to every ancestor up to the top.
  // Example: a 10-byte file under C:\Docs\a adds 1 and 10 to both C:\Docs\a and C:\Docs.
  for (TreeNode* row = RowOrParentRow(path); row != nullptr; row = row->Parent) {
    ++row->Data.FileCount;
    row->Data.ItemSize += size;
  }
}

void TBackupViewModel::TvRemoveFile(const std::string& path, std::int64_t size, std::int32_t file_count) {
  std::lock_guard lock(mutex_);
  for (TreeNode* row = RowOrParentRow(path); row != nullptr; row = row->Parent) {
    // Both totals are clamped at zero, so a removal larger than the stored totals leaves 0 rather
    // than a negative value.
    row->Data.FileCount = std::max<std::int32_t>(0, row->Data.FileCount - file_count);
    row->Data.ItemSize = std::max<std::int64_t>(0, row->Data.ItemSize - size);
  }
}

void TBackupViewModel::TvAddCompletedSpace(const std::string& path, std::int64_t space) {
  std::lock_guard lock(mutex_);
  for (TreeNode* row = RowOrParentRow(path); row != nullptr; row = row->Parent) {
    // A negative space subtracts, and the result is clamped at zero.
    row->Data.CompletedSpace = std::max<std::int64_t>(0, row->Data.CompletedSpace + space);
  }
}

// Sets only this row; its ancestors are not touched.
void TBackupViewModel::TvSetCompletedSpace(const std::string& path, std::int64_t space) {
  std::lock_guard lock(mutex_);
  if (TreeNode* row = FindRow(path)) row->Data.CompletedSpace = space;
}

bool TBackupViewModel::TvRemoveRoot(const std::string& path) {
  std::lock_guard lock(mutex_);
  // The list and the Detail and Open commands are reset even when the path is not a root.
  ClearListLocked();
  commands_.Detail = false;
  commands_.Open = false;
  // Only a top row is deleted here; deeper rows go through TvRemoveChild.
  if (TreeNode* row = FindRow(path); row != nullptr && row->Parent == nullptr) {
    if (SelectionWithin(*row)) selected_.clear();
    DeleteRow(row);
  }
  commands_.Remove = false;
  commands_.Explorer = false;
  // True once no root remains.
  return top_rows_.empty();
}

void TBackupViewModel::TvRemoveChild(const std::string& path) {
  std::lock_guard lock(mutex_);
  TreeNode* row = FindRow(path);
  // Top rows are left to TvRemoveRoot.
  if (row == nullptr || row->Parent == nullptr) return;
  if (SelectionWithin(*row)) {
    ClearListLocked();
    // Keeps Properties and SyncButton and turns off the four commands before them in
    // TBackupCommandsView's field order.
    commands_ = {false, false, false, false, commands_.Properties, commands_.SyncButton};
    selected_.clear();
  }
  DeleteRow(row);
}

// --- selection ---

void TBackupViewModel::SelectRow(const std::string& path) {
  std::lock_guard lock(mutex_);
  selected_ = path;
  const TreeNode* row = FindRow(path);
  // Remove is offered only for a top row. A path with no row is still selected, with Remove off.
  commands_.Remove = row != nullptr && row->Parent == nullptr;
  commands_.Explorer = true;
}

void TBackupViewModel::ClearSelection() {
  std::lock_guard lock(mutex_);
  selected_.clear();
  commands_.Remove = false;
  commands_.Explorer = false;
}

std::string TBackupViewModel::SelectedPath() const {
  std::lock_guard lock(mutex_);
  return selected_;
}

bool TBackupViewModel::IsSelectedChild(const std::string& path) const {
  std::lock_guard lock(mutex_);
  if (selected_.empty()) return false;
  // True when the path's parent is the selection, which is when the path is a row of the listed
  // folder.
  auto parent = ParentOf(path);
  return parent && *parent == selected_;
}

bool TBackupViewModel::IsSelectedPath(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return !selected_.empty() && selected_ == path;
}

// --- file list ---

void TBackupViewModel::LvReadFolder(const std::string& folder, std::vector<TBackupLvRow> rows) {
  std::lock_guard lock(mutex_);
  // A fill for a folder that is no longer selected is dropped. Otherwise the list is replaced, the
  // generation is bumped and waiters are woken.
  if (selected_ != folder) return;
  list_folder_ = folder;
  list_rows_ = std::move(rows);
  ++list_generation_;
  shown_.notify_all();
}

void TBackupViewModel::LvAdd(TBackupLvRow row) {
  std::lock_guard lock(mutex_);
  // A row for a folder no longer listed (the selection moved on) is dropped.
  const auto parent = ParentOf(row.FullPath);
  // Only the listed folder itself or its direct children are accepted. With no listed folder,
  // every row is dropped.
  if (list_folder_.empty() || (row.FullPath != list_folder_ && (!parent || *parent != list_folder_))) return;
  auto it = std::find_if(list_rows_.begin(), list_rows_.end(),
                         [&](const TBackupLvRow& r) { return r.FullPath == row.FullPath; });
  // A row with the same path is replaced, so repeated adds never create duplicates.
  if (it != list_rows_.end()) {
    *it = std::move(row);
  } else {
    list_rows_.push_back(std::move(row));
  }
}

void TBackupViewModel::LvStatus(const std::string& path, const std::string& shown, const std::string& stored,
                                const std::string& copy_text) {
  std::lock_guard lock(mutex_);
  // Updates the first row with this path; an unlisted path is ignored.
  for (TBackupLvRow& row : list_rows_) {
    if (row.FullPath != path) continue;
    row.BackupStatusShow = shown;
    row.BackupStatus = stored;
    row.CopyCountText = copy_text;
    return;
  }
}

void TBackupViewModel::LvRemove(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(list_rows_.begin(), list_rows_.end(),
                         [&](const TBackupLvRow& row) { return row.FullPath == path; });
  if (it != list_rows_.end()) list_rows_.erase(it);
}

// --- dialogs ---

void TBackupViewModel::ShowDetail(TBackupDetailData detail) {
  std::lock_guard lock(mutex_);
  detail_ = std::move(detail);
  commands_.Detail = true;
  // The generation lets WaitDetailShown tell this detail from an earlier one for the same path.
  ++detail_generation_;
  shown_.notify_all();
}

void TBackupViewModel::ShowProperties(std::vector<TBackupPathCopyQtyInfo> rows) {
  std::lock_guard lock(mutex_);
  properties_ = std::move(rows);
}

void TBackupViewModel::ShowDestinations(std::vector<TBackupPriorityInfo> rows) {
  // The rows are sorted before the lock is taken, so the sort runs without holding mutex_.
  SortByPriority(rows);
  std::lock_guard lock(mutex_);
  destinations_ = std::move(rows);
}

void TBackupViewModel::VtAdd(const std::string& path) {
  std::lock_guard lock(mutex_);
  // A set, so adding a path twice keeps one entry.
  vt_paths_.insert(path);
}

void TBackupViewModel::VtRemove(const std::string& path) {
  std::lock_guard lock(mutex_);
  vt_paths_.erase(path);
}

// --- captions and totals ---

void TBackupViewModel::SetSyncButton(int sync_mins) {
  std::lock_guard lock(mutex_);
  // Example: 30 gives the hint "Synchronize Every 30 Minutes" and the caption "30 Mins".
  sync_hint_ = "Synchronize Every " + std::to_string(sync_mins) + " Minutes";
  sync_caption_ = std::to_string(sync_mins) + " Mins";
}

void TBackupViewModel::SetSyncTimeText(const std::string& text) {
  std::lock_guard lock(mutex_);
  sync_time_text_ = text;
}

void TBackupViewModel::RefreshItemSpace() {
  std::lock_guard lock(mutex_);
  item_space_total_ = 0;
  // Only top rows are summed, since TvAddFile and TvRemoveFile carry every file's size up to its
  // top row.
  for (const TreeNode* row : top_rows_) item_space_total_ += row->Data.ItemSize;
}

void TBackupViewModel::SetItemCommands(bool enabled) {
  std::lock_guard lock(mutex_);
  commands_.Properties = enabled;
  commands_.SyncButton = enabled;
}

// --- progress ---

bool TBackupViewModel::RefreshProgressLocked() {
  // Returns whether the progress should be redrawn. That happens only while
  // IsBackupCopyCompletedThisRun is set, and only when completed_size_ has moved since the last
  // redraw.
  if (!IsBackupCopyCompletedThisRun) return false;
  if (completed_size_ == last_shown_completed_) return false;
  // The bar is shown once a refresh lands below 100%, and only PgHide hides it. Example: 50 of 200
  // is under 100%, so the bar becomes visible; a first refresh at 200 of 200 returns true but
  // leaves it hidden.
  if (!progress_visible_ && MyPercentage::getPercent(completed_size_, total_size_) < 100) progress_visible_ = true;
  last_shown_completed_ = completed_size_;
  return true;
}

bool TBackupViewModel::PgRefresh(std::int64_t completed, std::int64_t total) {
  std::lock_guard lock(mutex_);
  completed_size_ = completed;
  total_size_ = total;
  return RefreshProgressLocked();
}

bool TBackupViewModel::PgAddCompleted(std::int64_t size) {
  std::lock_guard lock(mutex_);
  // Capped at the total. Example: 180 of 200 plus 50 becomes 200.
  completed_size_ = std::min(completed_size_ + size, total_size_);
  return RefreshProgressLocked();
}

bool TBackupViewModel::PgRemoveCompleted(std::int64_t size) {
  std::lock_guard lock(mutex_);
  // Floored at zero.
  completed_size_ = std::max<std::int64_t>(0, completed_size_ - size);
  return RefreshProgressLocked();
}

void TBackupViewModel::PgHide() {
  std::lock_guard lock(mutex_);
  progress_visible_ = false;
}

// --- board ---

std::optional<std::string> TBackupViewModel::BoardShow(const std::string& text) {
  std::lock_guard lock(mutex_);
  // Non-empty text replaces the board and shows it, while empty text on a hidden board just clears
  // the text. Both cases return nothing.
  if (!text.empty() || !board_visible_) {
    board_text_ = text;
    if (!text.empty()) board_visible_ = true;
    return std::nullopt;
  }
  // Empty text on a visible board leaves it as it is and returns the current text, which the
  // caller can later hand to BoardHide.
  return board_text_;
}

void TBackupViewModel::BoardHide(const std::string& remembered) {
  std::lock_guard lock(mutex_);
  // Hides only if the board still shows the remembered text, so a newer message survives an older
  // hide.
  if (board_text_ != remembered) return;
  board_text_.clear();
  board_visible_ = false;
}

void TBackupViewModel::HideBoard() {
  std::lock_guard lock(mutex_);
  // Unlike BoardHide, this clears whatever is shown.
  board_text_.clear();
  board_visible_ = false;
}

// --- reading ---

TBackupTreeRowView TBackupViewModel::ViewOf(const TreeNode& row) const {
  TBackupTreeRowView view;
  view.Data = row.Data;
  view.IsTopLevel = row.Parent == nullptr;
  const TreeNode* top = &row;
  while (top->Parent != nullptr) top = top->Parent;
  view.TopCopyCount = top->Data.CopyCount;
  if (view.IsTopLevel) {
    // Top rows show their full path, marked when encrypted; deeper rows show only their last
    // component.
    view.PathText = row.Data.IsEncrypt ? row.Data.FullPath + " (Encrypted)" : row.Data.FullPath;
  } else {
    view.PathText = MyString::GetLastFolder(row.Data.FullPath);
  }
  view.StatusText = TreeStatusText(row.Data.Status, row.Data.CompletedSpace, row.Data.ItemSize, view.TopCopyCount);
  // Child paths come in the order the rows were added.
  for (const TreeNode* child : row.Children) view.ChildPaths.push_back(child->Data.FullPath);
  return view;
}

std::vector<TBackupTreeRowView> TBackupViewModel::TopRows() const {
  std::lock_guard lock(mutex_);
  std::vector<TBackupTreeRowView> rows;
  for (const TreeNode* row : top_rows_) rows.push_back(ViewOf(*row));
  return rows;
}

std::optional<TBackupTreeRowView> TBackupViewModel::Row(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto* row = FindRow(path);
  if (row == nullptr) return std::nullopt;
  return ViewOf(*row);
}

std::vector<TBackupLvRow> TBackupViewModel::ListRows() const {
  std::lock_guard lock(mutex_);
  return list_rows_;
}

std::string TBackupViewModel::ListFolder() const {
  std::lock_guard lock(mutex_);
  return list_folder_;
}

std::optional<TBackupDetailData> TBackupViewModel::Detail() const {
  std::lock_guard lock(mutex_);
  return detail_;
}

std::vector<TBackupPathCopyQtyInfo> TBackupViewModel::Properties() const {
  std::lock_guard lock(mutex_);
  return properties_;
}

std::vector<TBackupPriorityInfo> TBackupViewModel::Destinations() const {
  std::lock_guard lock(mutex_);
  return destinations_;
}

std::set<std::string> TBackupViewModel::VtPaths() const {
  std::lock_guard lock(mutex_);
  return vt_paths_;
}

TBackupProgressView TBackupViewModel::Progress() const {
  std::lock_guard lock(mutex_);
  return {progress_visible_, completed_size_, total_size_, MyPercentage::getCompareStr(completed_size_, total_size_),
          MyPercentage::getPercent(completed_size_, total_size_)};
}

std::string TBackupViewModel::BoardText() const {
  std::lock_guard lock(mutex_);
  return board_text_;
}

bool TBackupViewModel::BoardVisible() const {
  std::lock_guard lock(mutex_);
  return board_visible_;
}

std::string TBackupViewModel::SyncTimeText() const {
  std::lock_guard lock(mutex_);
  return sync_time_text_;
}

std::string TBackupViewModel::SyncButtonCaption() const {
  std::lock_guard lock(mutex_);
  return sync_caption_;
}

std::string TBackupViewModel::SyncButtonHint() const {
  std::lock_guard lock(mutex_);
  return sync_hint_;
}

std::int64_t TBackupViewModel::ItemSpaceTotal() const {
  std::lock_guard lock(mutex_);
  return item_space_total_;
}

TBackupCommandsView TBackupViewModel::Commands() const {
  std::lock_guard lock(mutex_);
  return commands_;
}

std::uint64_t TBackupViewModel::ListGeneration() const {
  std::lock_guard lock(mutex_);
  return list_generation_;
}

std::uint64_t TBackupViewModel::DetailGeneration() const {
  std::lock_guard lock(mutex_);
  return detail_generation_;
}

// Pass the ListGeneration value read before the request as `after`. Returns true when a later fill
// for this folder arrived within the timeout. The predicate is rechecked on every wake, including
// wakes from ShowDetail.
bool TBackupViewModel::WaitListFilled(const std::string& folder, std::uint64_t after,
                                      std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return shown_.wait_for(lock, timeout, [&] { return list_generation_ > after && list_folder_ == folder; });
}

// Follows the same pattern for the detail dialog, matching on the detail's FullPath.
bool TBackupViewModel::WaitDetailShown(const std::string& path, std::uint64_t after,
                                       std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return shown_.wait_for(lock, timeout,
                         [&] { return detail_generation_ > after && detail_ && detail_->FullPath == path; });
}

// Both return false when MyBackupView is null, so callers need not check for a view.
bool IsSelectedChild(const std::string& path) {
  return MyBackupView != nullptr && MyBackupView->IsSelectedChild(path);
}

bool IsSelectedPath(const std::string& path) {
  return MyBackupView != nullptr && MyBackupView->IsSelectedPath(path);
}

}  // namespace hw
