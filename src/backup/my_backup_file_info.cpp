/*
 * Carries out the model's command plumbing and its locked queries. AddChange and InsertChange bind
 * each TBackupChangeInfo to this model before queuing it, and its Update then runs UpdateBackup
 * under LockData. An unbound command falls back to MyBackupFileInfo and is dropped when that is
 * null. Walks go to a separate queue, and each Read query holds the data lock for its whole body
 * and returns values rather than references into the model.
 */
#include "backup/my_backup_file_info.h"

#include "backup/backup_info_read.h"

namespace hw {

void TBackupChangeInfo::Update() {
  TMyBackupFileInfo* model = model_ != nullptr ? model_ : MyBackupFileInfo;
  if (model == nullptr) return;
  auto guard = model->LockData();
  UpdateBackup(*model);
}

// The walk queue exists before AddThread starts the handler thread.
TMyBackupFileInfo::TMyBackupFileInfo() : walk_queue_(std::make_unique<TMyChangeInfo>(1)) { AddThread(1); }

TMyBackupFileInfo::~TMyBackupFileInfo() {
  // Both threads stop before the members they use are destroyed.
  StopThreads();
  ClearThread();
}

void TMyBackupFileInfo::Bind(TChangeInfo& command) {
  // Commands of other types pass through unbound.
  if (auto* change = dynamic_cast<TBackupChangeInfo*>(&command)) change->model_ = this;
}

void TMyBackupFileInfo::AddChange(ChangePtr command) {
  // A null command is ignored.
  if (!command) return;
  Bind(*command);
  TMyDataChange::AddChange(std::move(command));
}

void TMyBackupFileInfo::InsertChange(ChangePtr command) {
  if (!command) return;
  Bind(*command);
  TMyDataChange::InsertChange(std::move(command));
}

void TMyBackupFileInfo::AddWalk(ChangePtr walk) { walk_queue_->AddChange(std::move(walk)); }

void TMyBackupFileInfo::StopThreads() {
  ClearThread();
  walk_queue_->ClearThread();
}

std::int64_t TMyBackupFileInfo::ReadBackupSpace() const {
  auto guard = LockData();
  std::int64_t total = 0;
  // The sum of OwnerSpaceTotal over every item; 0 when there are no items.
  for (const auto& [path, item] : BackupPathInfoHash) total += item->OwnerSpaceTotal();
  return total;
}

int TMyBackupFileInfo::ReadCopyCount(std::string_view path) const {
  auto guard = LockData();
  const TBackupPathInfo* item = MyBackupInfoRead::ReadBackupPathInfo(*this, path);
  return item == nullptr ? 0 : item->CopyCount;
}

bool TMyBackupFileInfo::ReadIsBackup(std::string_view path) const {
  auto guard = LockData();
  const TBackupPathInfo* item = MyBackupInfoRead::ReadBackupPathInfo(*this, path);
  // False both for an unknown path and for an item in any status other than Normal.
  return item != nullptr && item->BackupPathStatus == BackupPathStatus::Normal;
}

bool TMyBackupFileInfo::ReadIsExistFile(std::string_view path) const {
  auto guard = LockData();
  return MyBackupInfoRead::ReadBackupFileInfo(*this, path).File != nullptr;
}

std::string TMyBackupFileInfo::ReadPassword(std::string_view path) const {
  auto guard = LockData();
  const TBackupPathInfo* item = MyBackupInfoRead::ReadBackupPathInfo(*this, path);
  // Empty for an unencrypted item, even when a password is stored.
  return item != nullptr && item->IsEncrypt ? item->Password : std::string();
}

std::vector<TBackupPathSummary> TMyBackupFileInfo::ReadBackupPathSummaries() const {
  auto guard = LockData();
  std::vector<TBackupPathSummary> summaries;
  for (const auto& [path, item] : BackupPathInfoHash) {
    summaries.push_back({item->FullPath, item->PathType, item->BackupPathStatus,
                         std::string(BackupStatusText(item->BackupFolderInfo->BackupStatus)), item->IsEncrypt,
                         item->CopyCount, item->FolderSpace, item->FileCount, item->IsNotEnoughPc,
                         item->OwnerSpaceTotal()});
  }
  return summaries;
}

// An exact key lookup, unlike the queries above, which use ReadBackupPathInfo to find the
// containing item.
std::optional<std::string> TMyBackupFileInfo::ReadItemPathType(const std::string& path) const {
  auto guard = LockData();
  auto it = BackupPathInfoHash.find(path);
  if (it == BackupPathInfoHash.end()) return std::nullopt;
  return it->second->PathType;
}

}  // namespace hw
