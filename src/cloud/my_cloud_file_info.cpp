/*
 * Runs the cloud model: commands posted through AddChange are bound to this model and executed on
 * its one handler thread, each under the data lock, while notices run on a separate queue. Lookups
 * resolve a model key in three steps: Locate finds the first cloud path holding it and splits the
 * rest into an owner id and source components, OwnerOf finds or makes the owner entry, and Walk
 * descends the folder tree. The Read... queries take the lock and return copied strings or sums.
 */
#include "cloud/my_cloud_file_info.h"

#include <limits>

#include "cloud/cloud_area_hooks.h"
#include "cloud/cloud_paths.h"
#include "core/util/path_text.h"

namespace hw {

namespace {

// `cloud` points into the model's table, so a Located is only good while the data lock is held.
struct Located {
  TCloudPathInfo* cloud = nullptr;
  TCloudCopyName name;
  std::vector<std::string> components;  // of name.SourcePath; empty for the owner folder
};

// Gives nullopt when no cloud path holds the key, when SplitCloudKey refuses it, or when a
// non-empty source path fails SplitOwnerPath.
std::optional<Located> Locate(TMyCloudFileInfo& model, std::string_view path) {
  Located at;
  at.cloud = MyCloudFileInfoRead::ReadCloudPath(model, path);
  if (at.cloud == nullptr) return std::nullopt;
  auto name = SplitCloudKey(at.cloud->FullPath, path);
  if (!name) return std::nullopt;
  at.name = std::move(*name);
  if (!at.name.SourcePath.empty()) {
    auto components = SplitOwnerPath(at.name.SourcePath);
    if (!components) return std::nullopt;
    at.components = std::move(*components);
  }
  return at;
}

// Returns the existing entry if there is one; with `create`, a fresh entry is put under the id and
// a pointer into the table is returned.
TCloudPcFolderInfo* OwnerOf(TCloudPathInfo& cloud, const std::string& owner_id, bool create) {
  if (TCloudPcFolderInfo* owner = cloud.CloudPcFolderInfoHash.Find(owner_id)) return owner;
  if (!create) return nullptr;
  return &cloud.CloudPcFolderInfoHash.Put(owner_id, TCloudPcFolderInfo(owner_id));
}

// Descends the first `count` components; a count of 0 returns the start folder. Without `create`,
// the first missing folder ends the walk with null.
TCloudFolderInfo* Walk(TCloudFolderInfo* folder, const std::vector<std::string>& components, std::size_t count,
                       bool create) {
  for (std::size_t i = 0; i < count && folder != nullptr; ++i) {
    folder = create ? folder->AddFolder(components[i]) : folder->CloudFolderInfoHash.Find(components[i]);
  }
  return folder;
}

}  // namespace

// An unbound command falls back to the global model; the guard is held for the whole of
// UpdateCloud.
void TCloudChangeInfo::Update() {
  TMyCloudFileInfo* model = model_ != nullptr ? model_ : MyCloudFileInfo;
  if (model == nullptr) return;
  auto guard = model->LockData();
  UpdateCloud(*model);
}

// With null hooks the model owns default hooks, so Hooks() always has an object to return;
// AddThread(1) starts the single handler thread.
TMyCloudFileInfo::TMyCloudFileInfo(CloudAreaHooks* hooks)
    : hooks_(hooks), notice_queue_(std::make_unique<TMyChangeInfo>(1)) {
  if (hooks_ == nullptr) {
    default_hooks_ = std::make_unique<CloudAreaHooks>();
    hooks_ = default_hooks_.get();
  }
  AddThread(1);
}

TMyCloudFileInfo::~TMyCloudFileInfo() {
  StopThreads();
  ClearThread();
}

// Only TCloudChangeInfo commands are bound; any other command is queued unchanged.
void TMyCloudFileInfo::Bind(TChangeInfo& command) {
  if (auto* change = dynamic_cast<TCloudChangeInfo*>(&command)) change->model_ = this;
}

// A null command is dropped before it reaches the queue.
void TMyCloudFileInfo::AddChange(ChangePtr command) {
  if (!command) return;
  Bind(*command);
  TMyDataChange::AddChange(std::move(command));
}

void TMyCloudFileInfo::AddNotice(ChangePtr notice) { notice_queue_->AddChange(std::move(notice)); }

void TMyCloudFileInfo::StopThreads() {
  ClearThread();
  notice_queue_->ClearThread();
}

CloudAreaHooks& TMyCloudFileInfo::Hooks() { return *hooks_; }

// The front entry is the first one inserted.
std::string TMyCloudFileInfo::ReadBackupCloudPath() const {
  auto guard = LockData();
  return CloudPathInfoHash.empty() ? std::string() : CloudPathInfoHash.front()->FullPath;
}

std::int64_t TMyCloudFileInfo::ReadUsedSpace() const {
  auto guard = LockData();
  std::int64_t total = 0;
  for (const auto& cloud : CloudPathInfoHash) {
    for (const auto& [pc_id, owner] : cloud->CloudPcFolderInfoHash) {
      // The sum saturates at the int64 maximum instead of wrapping when owners' UsedSpace values
      // add up past it.
      if (__builtin_add_overflow(total, owner->UsedSpace, &total)) return std::numeric_limits<std::int64_t>::max();
    }
  }
  return total;
}

std::vector<std::string> TMyCloudFileInfo::ReadCloudPaths() const {
  auto guard = LockData();
  std::vector<std::string> paths;
  for (const auto& cloud : CloudPathInfoHash) paths.push_back(cloud->FullPath);
  return paths;
}

namespace MyCloudFileInfoRead {

// Table order decides: the first cloud path that equals `path`, or whose MyFilePath::getPath form
// starts `path`, wins.
TCloudPathInfo* ReadCloudPath(TMyCloudFileInfo& model, std::string_view path) {
  for (const auto& cloud : model.CloudPathInfoHash) {
    if (path == cloud->FullPath || path.starts_with(MyFilePath::getPath(cloud->FullPath))) return cloud.get();
  }
  return nullptr;
}

TCloudPcFolderInfo* ReadCloudPcFolder(TMyCloudFileInfo& model, std::string_view path, bool create) {
  const auto at = Locate(model, path);
  return at ? OwnerOf(*at->cloud, at->name.OwnerID, create) : nullptr;
}

TCloudFolderInfo* ReadCloudFolder(TMyCloudFileInfo& model, bool create, std::string_view path) {
  const auto at = Locate(model, path);
  if (!at) return nullptr;
  TCloudPcFolderInfo* owner = OwnerOf(*at->cloud, at->name.OwnerID, create);
  if (owner == nullptr) return nullptr;
  return Walk(&owner->CloudFolderInfo, at->components, at->components.size(), create);
}

TCloudFileInfo* ReadCloudFile(TMyCloudFileInfo& model, bool create, std::string_view path) {
  const auto at = Locate(model, path);
  // A root ("C:\", "/") is a folder, never a file.
  if (!at || at->components.size() < 2) return nullptr;
  TCloudPcFolderInfo* owner = OwnerOf(*at->cloud, at->name.OwnerID, create);
  if (owner == nullptr) return nullptr;
  TCloudFolderInfo* parent = Walk(&owner->CloudFolderInfo, at->components, at->components.size() - 1, create);
  if (parent == nullptr) return nullptr;
  const std::string& name = at->components.back();
  return create ? parent->AddFile(name) : parent->CloudFileInfoHash.Find(name);
}

}  // namespace MyCloudFileInfoRead

}  // namespace hw
