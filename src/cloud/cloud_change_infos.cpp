/*
 * Applies the cloud model's queued commands to its tree of cloud paths, owners, folders and files.
 * Each owner's UsedSpace and FileCount are kept in step with each file's IsCounted and
 * CountedSize, so a copy adds to the totals once and removing it takes back exactly what it added.
 * Whenever the totals change, PostTotals queues them to the state-file writer and tells the hooks.
 * Removing a path queues one remove notice per owner through the model.
 */
#include "cloud/cloud_change_infos.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "cloud/cloud_area_hooks.h"
#include "cloud/cloud_paths.h"
#include "cloud/cloud_remove_notify.h"
#include "cloud/cloud_xml.h"
#include "core/fronts/core_fronts.h"
#include "core/process/process_flags.h"
#include "core/util/path_text.h"

namespace hw {

namespace {

using namespace MyCloudFileInfoRead;

std::string NormalStatus(const std::string& status) {
  return status.empty() ? std::string(CloudFileStatus::Loaded) : status;
}

std::string TrimmedCloudPath(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
  return trimmed;
}

// The state file mirrors the owner's totals as the model has them, in model order.
void PostTotals(TMyCloudFileInfo& model, std::string_view path, const TCloudPcFolderInfo& owner) {
  TCloudPathInfo* cloud = ReadCloudPath(model, path);
  if (cloud == nullptr) return;
  const auto key = CloudOwnerKey(cloud->FullPath, owner.CloudPcID);
  // Without a key or a writer no state-file change is queued, but the hooks are still told.
  if (key && MyCloudFileXmlWrite != nullptr) {
    MyCloudFileXmlWrite->AddChange(std::make_unique<TCloudPcUsedSpaceSetXml>(*key, owner.UsedSpace, owner.FileCount));
  }
  model.Hooks().UsedSpaceChanged();
}

void Uncount(TCloudPcFolderInfo& owner, const TCloudFileInfo& file) {
  if (!file.IsCounted) return;
  // Both totals clamp at 0, so they never go negative.
  owner.UsedSpace = std::max<std::int64_t>(0, owner.UsedSpace - file.CountedSize);
  owner.FileCount = std::max(0, owner.FileCount - 1);
}

void UncountFolder(TCloudPcFolderInfo& owner, const TCloudFolderInfo& folder) {
  for (const auto& [name, file] : folder.CloudFileInfoHash) Uncount(owner, *file);
  for (const auto& [name, sub] : folder.CloudFolderInfoHash) UncountFolder(owner, *sub);
}

void MarkCounted(TCloudFolderInfo& folder) {
  for (auto& [name, file] : folder.CloudFileInfoHash) {
    // Copies still arriving are left out; every other copy counts at its current FileSize.
    file->IsCounted = file->FileStatus != CloudFileStatus::Loading;
    file->CountedSize = file->IsCounted ? file->FileSize : 0;
  }
  for (auto& [name, sub] : folder.CloudFolderInfoHash) MarkCounted(*sub);
}

// Runs the owner remove notice on the model's worker.
class TCloudPcRemoveNotifyChange : public TChangeInfo {
 public:
  TCloudPcRemoveNotifyChange(std::string pc_id, CloudAreaHooks& hooks) : pc_id_(std::move(pc_id)), hooks_(hooks) {}
  // The handle is built only when the worker runs the notice.
  void Update() override { TCloudPcRemoveNotifyHandle(pc_id_, hooks_).Update(); }

 private:
  std::string pc_id_;
  CloudAreaHooks& hooks_;
};

}  // namespace

void TCloudPathAddInfo::UpdateCloud(TMyCloudFileInfo& model) {
  const std::string path = TrimmedCloudPath(FullPath);
  if (!IsUsableCloudPath(path)) return;
  for (const auto& cloud : model.CloudPathInfoHash) {
    // A path already present, after trimming, is not added twice.
    if (cloud->FullPath == path) return;
  }
  model.CloudPathInfoHash.push_back(std::make_unique<TCloudPathInfo>(path));
}

void TCloudPathRemoveInfo::UpdateCloud(TMyCloudFileInfo& model) {
  const std::string path = TrimmedCloudPath(FullPath);
  auto& paths = model.CloudPathInfoHash;
  const auto it = std::find_if(paths.begin(), paths.end(), [&](const auto& cloud) { return cloud->FullPath == path; });
  if (it == paths.end()) return;
  // The notices are queued before the erase, which frees the owners they name.
  for (const auto& [pc_id, owner] : (*it)->CloudPcFolderInfoHash) {
    model.AddNotice(std::make_unique<TCloudPcRemoveNotifyChange>(pc_id, model.Hooks()));
  }
  paths.erase(it);
  model.Hooks().UsedSpaceChanged();
}

void TCloudFileAddInfo::UpdateCloud(TMyCloudFileInfo& model) {
  TCloudFileInfo* file = ReadCloudFile(model, true, DownloadPath);
  if (file == nullptr) return;
  // A negative size is stored as 0. The counted size is left alone until the copy completes again.
  file->SetFileInfo(std::max<std::int64_t>(0, FileSize), FileTime);
  file->FileStatus = NormalStatus(FileStatus);
}

void TCloudFileStatusSetInfo::UpdateCloud(TMyCloudFileInfo& model) {
  if (TCloudFileInfo* file = ReadCloudFile(model, false, DownloadPath)) file->FileStatus = NormalStatus(FileStatus);
}

void TCloudFileRemoveInfo::UpdateCloud(TMyCloudFileInfo& model) {
  TCloudPathInfo* cloud = ReadCloudPath(model, DownloadPath);
  if (cloud == nullptr) return;
  const auto name = SplitCloudKey(cloud->FullPath, DownloadPath);
  // An empty source path names the owner itself, which TCloudPcFolderRemoveInfo handles.
  if (!name || name->SourcePath.empty()) return;
  TCloudPcFolderInfo* owner = cloud->CloudPcFolderInfoHash.Find(name->OwnerID);
  if (owner == nullptr) return;
  const auto components = SplitOwnerPath(name->SourcePath);
  TCloudFolderInfo* parent = &owner->CloudFolderInfo;
  // Walks every component but the last; a missing folder leaves parent null and the command does
  // nothing.
  for (std::size_t i = 0; i + 1 < components->size() && parent != nullptr; ++i) {
    parent = parent->CloudFolderInfoHash.Find((*components)[i]);
  }
  if (parent == nullptr) return;
  const std::string& last = components->back();
  // These snapshots let PostTotals run only when something counted was removed.
  const std::int64_t used = owner->UsedSpace;
  const std::int32_t count = owner->FileCount;
  if (const TCloudFileInfo* file = parent->CloudFileInfoHash.Find(last)) Uncount(*owner, *file);
  if (const TCloudFolderInfo* folder = parent->CloudFolderInfoHash.Find(last)) UncountFolder(*owner, *folder);
  parent->RemoveChild(last);
  if (owner->UsedSpace != used || owner->FileCount != count) PostTotals(model, DownloadPath, *owner);
}

void TCloudPcUsedSpaceAddInfo::UpdateCloud(TMyCloudFileInfo& model) {
  TCloudFileInfo* file = ReadCloudFile(model, false, FullPath);
  TCloudPcFolderInfo* owner = ReadCloudPcFolder(model, FullPath, false);
  if (file == nullptr || owner == nullptr) return;
  const std::int64_t size = std::max<std::int64_t>(0, UsesSpace);
  // Counted at 100 and arriving at 100, nothing changes. At 150, 100 is taken off and 150 added,
  // and FileCount stays the same.
  if (file->IsCounted && file->CountedSize == size) return;
  if (file->IsCounted) {
    owner->UsedSpace = std::max<std::int64_t>(0, owner->UsedSpace - file->CountedSize);
  } else {
    ++owner->FileCount;
  }
  // A sum past the int64 range saturates at its maximum.
  if (__builtin_add_overflow(owner->UsedSpace, size, &owner->UsedSpace)) {
    owner->UsedSpace = std::numeric_limits<std::int64_t>::max();
  }
  file->IsCounted = true;
  file->CountedSize = size;
  PostTotals(model, FullPath, *owner);
}

void TCloudPcUsedSpaceSetInfo::UpdateCloud(TMyCloudFileInfo& model) {
  TCloudPcFolderInfo* owner = ReadCloudPcFolder(model, FullPath, false);
  if (owner == nullptr) return;
  owner->UsedSpace = std::max<std::int64_t>(0, UsesSpace);
  owner->FileCount = std::max<std::int32_t>(0, FileCount);
  // Runs after the totals are set, so the copies marked counted match the numbers just stored.
  MarkCounted(owner->CloudFolderInfo);
  PostTotals(model, FullPath, *owner);
}

void TCloudPcFolderRemoveInfo::UpdateCloud(TMyCloudFileInfo& model) {
  TCloudPathInfo* cloud = ReadCloudPath(model, CloudPcPath);
  if (cloud == nullptr) return;
  const auto name = SplitCloudKey(cloud->FullPath, CloudPcPath);
  // Only a key naming the owner itself, with no source path, removes the entry.
  if (!name || !name->SourcePath.empty()) return;
  if (cloud->CloudPcFolderInfoHash.Remove(name->OwnerID)) model.Hooks().UsedSpaceChanged();
}

void TCloudPathScanAllInfo::UpdateCloud(TMyCloudFileInfo& model) {
  for (const auto& cloud : model.CloudPathInfoHash) model.Hooks().AddScanPath(cloud->FullPath);
}

void TCloudXmlReadCompleted::UpdateCloud(TMyCloudFileInfo& model) {
  static_cast<void>(model);
  // Runs in queue order, so every command posted before it has already run.
  IsCloudXmlReadCompleted = true;
}

}  // namespace hw
