/*
 * Keeps transfer roots in insertion order. Each root holds a list of rows, a running byte total
 * and an index from row key to the list iterators of every row with that key, oldest first. Each
 * add and each remove updates the list, the total and the index together, then refreshes the clear
 * button. Error roots keep one row per key. Other roots may hold several rows for one key: loading
 * updates go to the oldest of them and loaded updates to the newest.
 */
#include "ui/model/transfer_list_model.h"

#include <algorithm>


namespace hw {

namespace {

bool HasClearButton(std::string_view root_id) {
  // Only the loaded and error roots get a clear button.
  return root_id == TransferRootID::DownLoaded || root_id == TransferRootID::UpLoaded ||
         root_id == TransferRootID::DownError || root_id == TransferRootID::UpError;
}

bool IsErrorRoot(std::string_view root_id) {
  return root_id == TransferRootID::DownError || root_id == TransferRootID::UpError;
}

}  // namespace

const std::vector<TTransferRootCaption>& TransferRootCaptions() {
  static const std::vector<TTransferRootCaption> captions{
      {TransferRootID::DownPend, "Wait for downloading"}, {TransferRootID::UpPend, "Wait for uploading"},
      {TransferRootID::DownLoading, "Downloading"},       {TransferRootID::UpLoading, "Uploading"},
      {TransferRootID::DownLoaded, "Downloaded"},         {TransferRootID::UpLoaded, "Uploaded"},
      {TransferRootID::DownError, "Download error log"},  {TransferRootID::UpError, "Upload error log"}};
  return captions;
}

// For example, computer "A" and path "x/y" give "A|x/y".
std::string TransferRowKey(std::string_view pc_id, std::string_view file_path) {
  std::string key;
  key.reserve(pc_id.size() + 1 + file_path.size());
  key.append(pc_id).append("|").append(file_path);
  return key;
}

TTransferListModel::Root* TTransferListModel::Find(std::string_view root_id) {
  for (Root& root : roots_) {
    if (root.RootID == root_id) return &root;
  }
  return nullptr;
}

const TTransferListModel::Root* TTransferListModel::Find(std::string_view root_id) const {
  return const_cast<TTransferListModel*>(this)->Find(root_id);
}

void TTransferListModel::AddRoot(std::string_view root_id, std::string_view caption) {
  // An empty root ID or one already present is ignored, so repeating AddRoot keeps the first
  // caption.
  if (root_id.empty() || Find(root_id) != nullptr) return;
  Root root;
  root.RootID = std::string(root_id);
  root.Caption = std::string(caption);
  root.HasClear = HasClearButton(root_id);
  root.IsError = IsErrorRoot(root_id);
  roots_.push_back(std::move(root));
}

void TTransferListModel::AfterCountChange(Root& root) {
  // Roots without a clear button keep ClearEnabled unchanged; on the others it follows whether any
  // rows remain.
  if (root.HasClear) root.ClearEnabled = !root.RowList.empty();
}

// Callers remove the row's index entry themselves; this only keeps the total in step with the
// list.
void TTransferListModel::Erase(Root& root, Rows::iterator row) {
  root.TotalSize -= row->FileSize;
  root.RowList.erase(row);
}

bool TTransferListModel::AddRow(std::string_view root_id, TTransferRow row) {
  Root* root = Find(root_id);
  if (root == nullptr) return false;
  // operator[] creates an empty slot list for a new key, which the else branch then fills.
  auto& slots = root->Index[row.Key];
  if (root->IsError && !slots.empty()) {
    // One row per key in an error log: the latest attempt, at the end.
    auto existing = slots.front();
    root->TotalSize -= existing->FileSize;
    *existing = std::move(row);
    root->TotalSize += existing->FileSize;
    // Splicing within the same list moves the node without copying it. The iterator in the index
    // therefore still points at the row, which is now last.
    root->RowList.splice(root->RowList.end(), root->RowList, existing);
  } else {
    root->TotalSize += row.FileSize;
    root->RowList.push_back(std::move(row));
    slots.push_back(std::prev(root->RowList.end()));
  }
  AfterCountChange(*root);
  return true;
}

bool TTransferListModel::RemoveRow(std::string_view root_id, const std::string& key) {
  Root* root = Find(root_id);
  if (root == nullptr) return false;
  auto found = root->Index.find(key);
  if (found == root->Index.end() || found->second.empty()) return false;
  // Removes the oldest row of the key and its front index entry. The key leaves the index once no
  // row is left for it.
  Erase(*root, found->second.front());
  found->second.erase(found->second.begin());
  if (found->second.empty()) root->Index.erase(found);
  AfterCountChange(*root);
  return true;
}

bool TTransferListModel::UpdateLoading(std::string_view root_id, const std::string& key, std::int64_t percentage,
                                       std::int64_t speed, std::int64_t remain_seconds) {
  Root* root = Find(root_id);
  if (root == nullptr) return false;
  auto found = root->Index.find(key);
  if (found == root->Index.end() || found->second.empty()) return false;
  // UpdateLoading targets the first row added under the key.
  TTransferRow& row = *found->second.front();
  row.Percentage = percentage;
  row.Speed = speed;
  row.RemainSeconds = remain_seconds;
  return true;
}

bool TTransferListModel::UpdateLoaded(std::string_view root_id, const std::string& key, std::int64_t used_seconds,
                                      std::int64_t speed) {
  Root* root = Find(root_id);
  if (root == nullptr) return false;
  auto found = root->Index.find(key);
  if (found == root->Index.end() || found->second.empty()) return false;
  // The latest row of the key: a loaded log may hold older runs of the same file.
  TTransferRow& row = *found->second.back();
  row.UsedSeconds = used_seconds;
  row.Speed = speed;
  return true;
}

std::size_t TTransferListModel::RemovePcRows(std::string_view root_id, std::string_view pc_id,
                                             std::string_view file_type) {
  Root* root = Find(root_id);
  if (root == nullptr) return 0;
  std::size_t removed = 0;
  // The iterator is advanced by hand because erasing the current node invalidates it; next is
  // taken before Erase.
  for (auto row = root->RowList.begin(); row != root->RowList.end();) {
    // An empty pc_id matches every computer, but the file type must always match.
    if (row->FileType != file_type || (!pc_id.empty() && row->LocationID != pc_id)) {
      ++row;
      continue;
    }
    auto slots = root->Index.find(row->Key);
    if (slots != root->Index.end()) {
      // This exact iterator is removed from the key's slots while it is still valid to compare,
      // before its node is erased.
      std::erase(slots->second, row);
      if (slots->second.empty()) root->Index.erase(slots);
    }
    auto next = std::next(row);
    Erase(*root, row);
    row = next;
    ++removed;
  }
  AfterCountChange(*root);
  return removed;
}

std::size_t TTransferListModel::SetPcStatus(std::string_view root_id, std::string_view pc_id, std::string_view from,
                                            std::string_view to) {
  Root* root = Find(root_id);
  if (root == nullptr) return 0;
  std::size_t changed = 0;
  for (TTransferRow& row : root->RowList) {
    // Rows of other computers or in another status are left alone. The returned count is the
    // number of rows changed.
    if (row.LocationID != pc_id || row.Status != from) continue;
    row.Status = std::string(to);
    ++changed;
  }
  return changed;
}

void TTransferListModel::ClearRoot(std::string_view root_id) {
  Root* root = Find(root_id);
  if (root == nullptr) return;
  // Clears the list, index and total together. The clear button is disabled directly because
  // AfterCountChange is not called here.
  root->RowList.clear();
  root->Index.clear();
  root->TotalSize = 0;
  root->ClearEnabled = false;
}

const TTransferRow* TTransferListModel::FindRow(std::string_view root_id, const std::string& key) const {
  const Root* root = Find(root_id);
  if (root == nullptr) return nullptr;
  auto found = root->Index.find(key);
  if (found == root->Index.end() || found->second.empty()) return nullptr;
  // Returns the oldest row of the key, the same row that RemoveRow and UpdateLoading act on.
  return &*found->second.front();
}

std::vector<TTransferRootView> TTransferListModel::Snapshot(bool with_rows) const {
  std::vector<TTransferRootView> views;
  views.reserve(roots_.size());
  for (const Root& root : roots_) {
    TTransferRootView view;
    view.RootID = root.RootID;
    view.Caption = root.Caption;
    view.TotalSize = root.TotalSize;
    view.Count = root.RowList.size();
    view.HasClear = root.HasClear;
    view.ClearEnabled = root.ClearEnabled;
    // Rows are copied only when asked for; without them a view still carries the count and total.
    if (with_rows) view.Rows.assign(root.RowList.begin(), root.RowList.end());
    views.push_back(std::move(view));
  }
  return views;
}

}  // namespace hw
