// The cloud store (MyCloudFileInfo): what the cloud folder holds for other
// computers. A data queue with one handler thread: every change is a
// TCloudChangeInfo run there under the data lock. The Read... queries take the
// data lock and may be called from any thread. Notices to owners run on a
// worker of the model, off the data lock, so the handler never waits on the
// peer registry or the network.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/cloud_tree.h"
#include "core/change_queue/change_base.h"
#include "core/change_queue/data_change.h"

namespace hw {

class TMyCloudFileInfo;
class CloudAreaHooks;

// Base of the model's commands. The model binds each command posted to it; an
// unbound one runs against MyCloudFileInfo.
class TCloudChangeInfo : public TChangeInfo {
 public:
  void Update() final;
  // The change itself; runs under the model's data lock.
  virtual void UpdateCloud(TMyCloudFileInfo& model) = 0;

 private:
  friend class TMyCloudFileInfo;
  TMyCloudFileInfo* model_ = nullptr;
};

class TMyCloudFileInfo : public TMyDataChange {
 public:
  // `hooks` (may be null: nothing is handed on) must outlive the model.
  explicit TMyCloudFileInfo(CloudAreaHooks* hooks = nullptr);
  ~TMyCloudFileInfo() override;

  void AddChange(ChangePtr command) override;
  // Runs `notice` on the model's worker, in posting order, without the data lock.
  void AddNotice(ChangePtr notice);
  // Shutdown: the handler thread and the worker stop; queued commands stay unrun.
  void StopThreads();

  CloudAreaHooks& Hooks();

  // --- under the data lock; in insertion order, the first is the one copies go to ---
  std::vector<std::unique_ptr<TCloudPathInfo>> CloudPathInfoHash;

  // --- queries; each takes the data lock ---
  // The first cloud path, or "" when there is none.
  std::string ReadBackupCloudPath() const;
  // UsedSpace summed over every owner of every cloud path.
  std::int64_t ReadUsedSpace() const;
  // Every cloud path, in table order.
  std::vector<std::string> ReadCloudPaths() const;

 private:
  void Bind(TChangeInfo& command);

  std::unique_ptr<CloudAreaHooks> default_hooks_;
  CloudAreaHooks* hooks_;
  std::unique_ptr<TMyChangeInfo> notice_queue_;
};

// The process's model; set by the cloud objects while they exist.
inline TMyCloudFileInfo* MyCloudFileInfo = nullptr;

// Lookups; the caller holds the data lock or runs on the queue thread. Paths
// are model keys (cloud_paths.h).
namespace MyCloudFileInfoRead {

// The first cloud path equal to `path` or holding it.
TCloudPathInfo* ReadCloudPath(TMyCloudFileInfo& model, std::string_view path);
// The owner entry named by the first component below the cloud path.
TCloudPcFolderInfo* ReadCloudPcFolder(TMyCloudFileInfo& model, std::string_view path, bool create = false);
// The folder of `path`, the owner's root folder for the owner key itself.
// With `create`, missing owner entries and folders are made.
TCloudFolderInfo* ReadCloudFolder(TMyCloudFileInfo& model, bool create, std::string_view path);
// The file of `path` in its parent folder.
TCloudFileInfo* ReadCloudFile(TMyCloudFileInfo& model, bool create, std::string_view path);

}  // namespace MyCloudFileInfoRead

}  // namespace hw
