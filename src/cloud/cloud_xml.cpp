/*
 * Mirrors the cloud model into the state file under MyXmlNodes.CloudPcHash. A cloud path entry
 * holds an owner list, each owner holds an owner-root folder, and folders nest folder and file
 * lists keyed by component name. Locate resolves a model path into its cloud entry, owner ID and
 * owner-path components, using the cloud_paths checks. OwnerOf, OwnerRootNode and Walk then
 * descend, creating nodes only when asked. Each change writes only while the path list node
 * exists.
 */
#include "cloud/cloud_xml.h"

#include <limits>
#include <optional>
#include <vector>

#include "cloud/cloud_paths.h"
#include "core/util/number_text.h"
#include "core/util/path_text.h"
#include "core/xml_store/xml_nodes.h"
#include "core/xml_store/xml_util.h"

namespace hw {

namespace {

using namespace CloudXmlName;

pugi::xml_node PathList() { return MyXmlNodes.CloudPcHash; }

pugi::xml_node Child(pugi::xml_node parent, const char* name, bool create) {
  // A null parent passes through as a null node, so a chain of lookups stops at the first missing
  // level.
  if (!parent) return {};
  return create ? MyXmlUtil::AddChild(parent, name) : parent.child(name);
}

std::string TrimmedCloudPath(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

struct Located {
  pugi::xml_node cloud;
  TCloudCopyName name;
  std::vector<std::string> components;
};

std::optional<Located> Locate(std::string_view path) {
  Located at;
  at.cloud = CloudXmlRead::ReadCloudPath(path);
  if (!at.cloud) return std::nullopt;
  // The key is split against the entry's stored FullPath, not the caller's text.
  auto name = SplitCloudKey(MyXmlUtil::GetChildValue(at.cloud, FullPath), path);
  if (!name) return std::nullopt;
  at.name = std::move(*name);
  // An empty SourcePath, meaning the owner folder itself, leaves no components. Otherwise the path
  // was rebuilt by JoinOwnerPath in SplitCloudKey and splits again.
  if (!at.name.SourcePath.empty()) at.components = *SplitOwnerPath(at.name.SourcePath);
  return at;
}

pugi::xml_node OwnerOf(const Located& at, bool create) {
  pugi::xml_node owners = Child(at.cloud, OwnerList, create);
  if (!owners) return {};
  pugi::xml_node owner = MyXmlUtil::FindListChild(owners, at.name.OwnerID);
  // A new owner gets its ID stored as a child as well as under the list key.
  if (!owner && create) {
    owner = MyXmlUtil::AddListChild(owners, at.name.OwnerID);
    MyXmlUtil::AddChild(owner, OwnerID, at.name.OwnerID);
  }
  return owner;
}

pugi::xml_node OwnerRootNode(pugi::xml_node owner, const std::string& owner_id, bool create) {
  if (!owner) return {};
  pugi::xml_node root = owner.child(CloudXmlName::OwnerRoot);
  if (!root && create) {
    // The owner root is named after the owner ID, matching TCloudPcFolderInfo, whose root folder
    // carries the ID as its name.
    root = MyXmlUtil::AddChild(owner, CloudXmlName::OwnerRoot);
    MyXmlUtil::AddChild(root, FileName, owner_id);
  }
  return root;
}

pugi::xml_node Walk(pugi::xml_node folder, const std::vector<std::string>& components, std::size_t count,
                    bool create) {
  // Walks count components from the owner root, and the first component is the root token. So
  // ["C:\", "a"] with a count of 2 ends at folder a. A missing level gives a null node unless
  // create is set.
  for (std::size_t i = 0; i < count && folder; ++i) {
    pugi::xml_node list = Child(folder, FolderList, create);
    if (!list) return {};
    pugi::xml_node next = MyXmlUtil::FindListChild(list, components[i]);
    if (!next && create) {
      next = MyXmlUtil::AddListChild(list, components[i]);
      MyXmlUtil::AddChild(next, FileName, components[i]);
    }
    folder = next;
  }
  return folder;
}

std::int64_t ReadInt(pugi::xml_node node, const char* name) {
  return ParseInt(MyXmlUtil::GetChildValue(node, name)).value_or(0);
}

std::int64_t Saturated(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // On overflow the sum saturates to the maximum when adding a positive value, and to 0 otherwise.
  // A negative sum clamps to 0, so adding -300 to 200 stores 0.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
  return sum < 0 ? 0 : sum;
}

}  // namespace

namespace CloudXmlRead {

pugi::xml_node ReadCloudPath(std::string_view path) {
  // The first entry whose FullPath equals the path, or whose getPath form begins it, wins. Entries
  // with an empty FullPath are skipped.
  for (pugi::xml_node cloud = PathList().first_child(); cloud; cloud = cloud.next_sibling()) {
    const std::string full_path = MyXmlUtil::GetChildValue(cloud, FullPath);
    if (full_path.empty()) continue;
    if (path == full_path || path.starts_with(MyFilePath::getPath(full_path))) return cloud;
  }
  return {};
}

pugi::xml_node ReadCloudPc(bool create, std::string_view path) {
  const auto at = Locate(path);
  return at ? OwnerOf(*at, create) : pugi::xml_node();
}

pugi::xml_node ReadCloudFolder(bool create, std::string_view path) {
  const auto at = Locate(path);
  if (!at) return {};
  pugi::xml_node root = OwnerRootNode(OwnerOf(*at, create), at->name.OwnerID, create);
  return Walk(root, at->components, at->components.size(), create);
}

pugi::xml_node ReadCloudFile(bool create, std::string_view path) {
  const auto at = Locate(path);
  // A file needs a root and at least one name. Its parent is walked through all but the last
  // component, and the last component names the file in the parent's file list.
  if (!at || at->components.size() < 2) return {};
  pugi::xml_node root = OwnerRootNode(OwnerOf(*at, create), at->name.OwnerID, create);
  pugi::xml_node parent = Walk(root, at->components, at->components.size() - 1, create);
  pugi::xml_node files = Child(parent, FileList, create);
  if (!files) return {};
  pugi::xml_node file = MyXmlUtil::FindListChild(files, at->components.back());
  if (!file && create) file = MyXmlUtil::AddListChild(files, at->components.back());
  return file;
}

}  // namespace CloudXmlRead

void TCloudXmlChange::Update() {
  // Changes are dropped while the path list node is absent.
  if (PathList()) Write();
}

void TCloudPathAddXml::Write() {
  const std::string path = TrimmedCloudPath(FullPath);
  if (!IsUsableCloudPath(path)) return;
  pugi::xml_node cloud = MyXmlUtil::AddListChild(PathList(), path);
  MyXmlUtil::AddChild(cloud, CloudXmlName::FullPath, path);
}

void TCloudPathRemoveXml::Write() { MyXmlUtil::DeleteListChild(PathList(), TrimmedCloudPath(FullPath)); }

void TCloudFileAddXml::Write() {
  pugi::xml_node file = CloudXmlRead::ReadCloudFile(true, CloudFilePath);
  if (!file) return;
  MyXmlUtil::AddChild(file, FileName, file.attribute("k").value());
  // A negative size is stored as 0, and the time is stored as a day count.
  MyXmlUtil::AddChild(file, CloudXmlName::FileSize, std::to_string(FileSize < 0 ? 0 : FileSize));
  MyXmlUtil::AddChild(file, CloudXmlName::FileTime, FormatNumber(ToDayCount(FileTime)));
  MyXmlUtil::AddChild(file, CloudXmlName::FileStatus, FileStatus);
}

void TCloudFileStatusSetXml::Write() {
  pugi::xml_node file = CloudXmlRead::ReadCloudFile(false, CloudFilePath);
  // A status change never creates a file; an unknown path is ignored.
  if (file) MyXmlUtil::AddChild(file, CloudXmlName::FileStatus, FileStatus);
}

void TCloudFileRemoveXml::Write() {
  const auto at = Locate(CloudFilePath);
  // No components means the owner folder itself, which this change leaves alone;
  // TCloudPcFolderRemoveXml removes owners.
  if (!at || at->components.empty()) return;
  pugi::xml_node root = OwnerRootNode(OwnerOf(*at, false), at->name.OwnerID, false);
  pugi::xml_node parent = Walk(root, at->components, at->components.size() - 1, false);
  if (!parent) return;
  const std::string& last = at->components.back();
  // The last name is deleted from both lists, so the same change removes either a file or a
  // folder.
  if (pugi::xml_node folders = parent.child(FolderList)) MyXmlUtil::DeleteListChild(folders, last);
  if (pugi::xml_node files = parent.child(FileList)) MyXmlUtil::DeleteListChild(files, last);
}

void TCloudPcUsedSpaceAddXml::Write() {
  // Counts change only on an existing owner. Both are added with saturation, so a negative delta
  // lowers them no further than 0.
  pugi::xml_node owner = CloudXmlRead::ReadCloudPc(false, FullPath);
  if (!owner) return;
  MyXmlUtil::AddChild(owner, CloudXmlName::UsedSpace, std::to_string(Saturated(ReadInt(owner, CloudXmlName::UsedSpace), UsedSpace)));
  MyXmlUtil::AddChild(owner, CloudXmlName::FileCount, std::to_string(Saturated(ReadInt(owner, CloudXmlName::FileCount), FileCount)));
}

void TCloudPcUsedSpaceSetXml::Write() {
  pugi::xml_node owner = CloudXmlRead::ReadCloudPc(false, FullPath);
  if (!owner) return;
  // Set writes the values as given, with negatives stored as 0.
  MyXmlUtil::AddChild(owner, CloudXmlName::UsedSpace, std::to_string(UsedSpace < 0 ? 0 : UsedSpace));
  MyXmlUtil::AddChild(owner, CloudXmlName::FileCount, std::to_string(FileCount < 0 ? 0 : FileCount));
}

void TCloudPcFolderRemoveXml::Write() {
  const auto at = Locate(CloudPcPath);
  // Only a key naming the owner folder itself removes the owner; a key with a source path is
  // ignored.
  if (!at || !at->name.SourcePath.empty()) return;
  if (pugi::xml_node owners = at->cloud.child(OwnerList)) MyXmlUtil::DeleteListChild(owners, at->name.OwnerID);
}

}  // namespace hw
