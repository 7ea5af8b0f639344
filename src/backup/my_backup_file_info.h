// The backup model (MyBackupFileInfo): this computer's backup items with their
// mirror trees and copies. A data queue with one handler thread: every change
// is a TBackupChangeInfo run there under the data lock. The Read... queries
// take the data lock themselves and may be called from any thread. Walks over
// large snapshots (remove notices, a holder's copies) run on a worker of the
// model so that the handler thread never waits on them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backup/backup_item_paths.h"
#include "backup/backup_path_info.h"
#include "core/change_queue/change_base.h"
#include "core/change_queue/data_change.h"

namespace hw {

class TMyBackupFileInfo;

// Base of the model's commands. The model binds each command posted to it; an
// unbound one runs against MyBackupFileInfo.
class TBackupChangeInfo : public TChangeInfo {
 public:
  void Update() final;
  // The change itself; runs under the model's data lock.
  virtual void UpdateBackup(TMyBackupFileInfo& model) = 0;

 private:
  friend class TMyBackupFileInfo;
  TMyBackupFileInfo* model_ = nullptr;
};

// What the control interface shows of one item.
struct TBackupPathSummary {
  std::string FullPath;
  std::string PathType;
  std::string BackupPathStatus;
  std::string RootStatus;  // the rolled-up status of the item's tree
  bool IsEncrypt = false;
  std::int32_t CopyCount = 0;
  std::int64_t FolderSpace = 0;
  std::int32_t FileCount = 0;
  bool IsNotEnoughPc = false;
  std::int64_t CompletedSpace = 0;  // bytes of complete copies, all holders
};

class TMyBackupFileInfo : public TMyDataChange {
 public:
  TMyBackupFileInfo();
  ~TMyBackupFileInfo() override;

  void AddChange(ChangePtr command) override;
  // At the head of the queue, bound like AddChange.
  void InsertChange(ChangePtr command);
  // Runs `walk` on the model's worker, in posting order.
  void AddWalk(ChangePtr walk);
  // Shutdown: the handler thread and the worker stop; queued commands stay unrun.
  void StopThreads();

  // --- under the data lock ---
  std::map<std::string, std::unique_ptr<TBackupPathInfo>> BackupPathInfoHash;

  // --- queries; each takes the data lock ---
  // Bytes of complete copies this computer has placed on others.
  std::int64_t ReadBackupSpace() const;
  // CopyCount of the item containing `path`, else 0.
  int ReadCopyCount(std::string_view path) const;
  // Whether the item containing `path` is "Normal".
  bool ReadIsBackup(std::string_view path) const;
  // Whether `path` is a file node of the model.
  bool ReadIsExistFile(std::string_view path) const;
  // The item's password when it is encrypted, else empty.
  std::string ReadPassword(std::string_view path) const;
  std::vector<TBackupPathSummary> ReadBackupPathSummaries() const;
  // The PathType of the item with exactly this path, if there is one.
  std::optional<std::string> ReadItemPathType(const std::string& path) const;

  // The items' paths as the entry points see them (thread-safe on its own).
  TBackupItemPaths& ItemPaths() { return item_paths_; }

 private:
  void Bind(TChangeInfo& command);

  TBackupItemPaths item_paths_;
  std::unique_ptr<TMyChangeInfo> walk_queue_;
};

// The process's model; set by the core while it exists.
inline TMyBackupFileInfo* MyBackupFileInfo = nullptr;

}  // namespace hw
