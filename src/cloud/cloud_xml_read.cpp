/*
 * Rebuilds the cloud model at start-up from the state document's cloud path entries. Update
 * gathers every entry whose trimmed "fp" is usable and posts a path-add for each. It then walks
 * each owner's folder tree through ReadOwner and ReadFolder, posting a file-add per accepted file
 * and a used-space set per owner. When no entry is usable it hands over to the default cloud path
 * handler instead. Step counts each visited entry for the loading board and pauses now and then;
 * once stopped, every loop unwinds, and completion is still posted whenever a model exists.
 */
#include "cloud/cloud_xml_read.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <thread>

#include "cloud/cloud_area_hooks.h"
#include "cloud/cloud_change_infos.h"
#include "cloud/cloud_default_path.h"
#include "cloud/cloud_paths.h"
#include "cloud/cloud_xml.h"
#include "cloud/my_cloud_file_info.h"
#include "core/util/number_text.h"
#include "core/xml_store/xml_nodes.h"
#include "core/xml_store/xml_util.h"

namespace hw {

namespace {

// Entries between 1 ms pauses; batch_ is reset per owner, so the loader sleeps after the 10th,
// 20th, ... entry of each owner.
constexpr int kReadBatch = 10;
// Deeper than any real tree; a crafted document must not exhaust the stack.
constexpr std::size_t kMaxDepth = 512;

using MyXmlUtil::GetChildValue;

// The "fn" child names the entry, with the "k" attribute used when "fn" is empty; an entry with
// neither yields "".
std::string EntryName(pugi::xml_node entry) {
  std::string name = GetChildValue(entry, CloudXmlName::FileName);
  return name.empty() ? std::string(entry.attribute("k").value()) : name;
}

// Missing, unparsable, zero or negative values all read as 0, so sizes and counts taken from the
// document are never negative.
std::int64_t ReadCount(pugi::xml_node node, const char* name) {
  const auto value = ParseInt(GetChildValue(node, name));
  return value && *value > 0 ? *value : 0;
}

// The components name exactly one place: a name that would split differently
// when joined (a separator inside it) is refused.
bool IsExactPath(const std::vector<std::string>& components) {
  // Joining and splitting again must give back the same list; a joined text that SplitOwnerPath
  // refuses also fails.
  const auto back = SplitOwnerPath(JoinOwnerPath(components));
  return back && *back == components;
}

// Keeps at least one character, so "/" stays "/" while "D:\cloud\\" becomes "D:\cloud".
std::string TrimmedCloudPath(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

}  // namespace

// The model given to the constructor wins; otherwise the process-wide MyCloudFileInfo, which may
// be null.
TMyCloudFileInfo* TMyCloudFileXmlRead::Model() const { return model_ != nullptr ? model_ : MyCloudFileInfo; }

void TMyCloudFileXmlRead::Update() {
  TMyCloudFileInfo* model = Model();
  if (model == nullptr) return;
  std::vector<std::pair<std::string, pugi::xml_node>> clouds;
  // The usable entries are collected first, so every path-add is queued ahead of the owner
  // commands that name paths below those cloud paths.
  for (pugi::xml_node entry = MyXmlNodes.CloudPcHash.first_child(); entry; entry = entry.next_sibling()) {
    const std::string path = TrimmedCloudPath(GetChildValue(entry, CloudXmlName::FullPath));
    if (IsUsableCloudPath(path)) clouds.emplace_back(path, entry);
  }
  // With no usable entry, no owner is read and no scan-all is posted.
  if (clouds.empty()) {
    TDefaultCloudPathHandle(model).Update();
  } else {
    for (const auto& [path, entry] : clouds) model->AddChange(std::make_unique<TCloudPathAddInfo>(path));
    model->Hooks().BoardLoadingShow();
    for (const auto& [path, entry] : clouds) {
      // The IsRun check also ends reading between owners, not only inside a tree.
      for (pugi::xml_node owner = entry.child(CloudXmlName::OwnerList).first_child(); owner && IsRun();
           owner = owner.next_sibling()) {
        ReadOwner(path, owner);
      }
    }
    model->Hooks().BoardLoadingHide();
    // A stopped read skips the scan-all but still posts the completion below.
    if (IsRun()) model->AddChange(std::make_unique<TCloudPathScanAllInfo>());
  }
  model->AddChange(std::make_unique<TCloudXmlReadCompleted>());
}

// The owner id comes from "cpi", falling back to the "k" attribute; when CloudOwnerKey refuses it,
// nothing at all is posted for this owner. The used-space set is posted even when the tree walk
// stopped partway, and a stored "fc" of 3000000000 is clamped to 2147483647.
void TMyCloudFileXmlRead::ReadOwner(const std::string& cloud_path, pugi::xml_node owner) {
  std::string owner_id = GetChildValue(owner, CloudXmlName::OwnerID);
  if (owner_id.empty()) owner_id = owner.attribute("k").value();
  const auto owner_key = CloudOwnerKey(cloud_path, owner_id);
  if (!owner_key) return;
  batch_ = 0;
  std::vector<std::string> components;
  ReadFolder(cloud_path, owner_id, owner.child(CloudXmlName::OwnerRoot), components);
  Model()->AddChange(std::make_unique<TCloudPcUsedSpaceSetInfo>(
      *owner_key, ReadCount(owner, CloudXmlName::UsedSpace),
      static_cast<std::int32_t>(std::min<std::int64_t>(ReadCount(owner, CloudXmlName::FileCount), std::numeric_limits<std::int32_t>::max()))));
}

// Recursive: `components` holds the folder names from the owner root down to `folder`, and each
// name pushed here is popped again before the next sibling, so the vector matches the depth on
// return. Beyond kMaxDepth components the subtree is dropped.
void TMyCloudFileXmlRead::ReadFolder(const std::string& cloud_path, const std::string& owner_id,
                                     pugi::xml_node folder, std::vector<std::string>& components) {
  if (!folder || components.size() > kMaxDepth) return;
  // Files directly below the owner folder have no root and cannot be a copy.
  if (!components.empty()) {
    // Each file counts as one Step; a name that fails the round trip, or a key CloudCopyKey
    // refuses, is skipped without a command. "ft" is read as a day count, and a missing or
    // unparsable one becomes the current time.
    for (pugi::xml_node file = folder.child(CloudXmlName::FileList).first_child(); file; file = file.next_sibling()) {
      if (!Step()) return;
      components.push_back(EntryName(file));
      const bool usable = IsExactPath(components);
      const std::string source = JoinOwnerPath(components);
      components.pop_back();
      if (!usable) continue;
      const auto key = CloudCopyKey(cloud_path, owner_id, source);
      if (!key) continue;
      const auto days = ParseNumber(GetChildValue(file, CloudXmlName::FileTime));
      Model()->AddChange(std::make_unique<TCloudFileAddInfo>(
          *key, ReadCount(file, CloudXmlName::FileSize), days ? FromDayCount(*days) : NowUtc(),
          GetChildValue(file, CloudXmlName::FileStatus)));
    }
  }
  // A folder whose name fails the round trip is skipped with its whole subtree; the IsRun check
  // after each return lets a stop deep down end every level above.
  for (pugi::xml_node sub = folder.child(CloudXmlName::FolderList).first_child(); sub; sub = sub.next_sibling()) {
    if (!Step()) return;
    components.push_back(EntryName(sub));
    if (IsExactPath(components)) ReadFolder(cloud_path, owner_id, sub, components);
    components.pop_back();
    if (!IsRun()) return;
  }
}

// stopped_ latches, so IsRun stays false afterwards even if is_run_ would answer yes again; total_
// runs across all owners and is never reset.
bool TMyCloudFileXmlRead::Step() {
  if (!IsRun()) {
    stopped_ = true;
    return false;
  }
  ++total_;
  Model()->Hooks().BoardLoadingCount(total_);
  if (++batch_ >= kReadBatch) {
    batch_ = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace hw
