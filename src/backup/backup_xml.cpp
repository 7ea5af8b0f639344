/*
 * Maps backup paths onto the item list under MyXmlNodes.BackupPathHash and edits the XML tree
 * below each item. FindItem picks the item whose "fp" equals or contains a path, preferring the
 * longest one. FolderOf then walks the relative components down through FolderList entries,
 * creating them on request, and ReadBackupFile ends at a FileList entry. Each command's Write
 * builds on these lookups, and Update calls Write only when the item list exists, so a command
 * does nothing without a loaded document.
 */
#include "backup/backup_xml.h"

#include <exception>
#include <vector>

#include "backup/backup_path_text.h"
#include "core/util/encrypt.h"
#include "core/util/file_ops.h"
#include "core/util/number_text.h"
#include "core/util/path_text.h"
#include "core/xml_store/xml_nodes.h"
#include "core/xml_store/xml_util.h"

namespace hw {

namespace {

using namespace BackupXmlName;

// Every lookup and command starts here; a null node stands for "no document", and pugixml calls on
// a null handle yield null handles.
pugi::xml_node ItemList() { return MyXmlNodes.BackupPathHash; }

// A matched item entry, its stored full path and the separator that path uses, so later splitting
// follows the item's own path form.
struct ItemRef {
  pugi::xml_node node;
  std::string path;
  char separator = '/';
};

// A linear scan over all items that skips items with an empty "fp". Among the items at or above
// `path` the longest wins: with items "/a" and "/a/b", the query "/a/b/c" resolves to "/a/b". A
// null node in the result means no item covers the path.
ItemRef FindItem(std::string_view path) {
  ItemRef best;
  pugi::xml_node list = ItemList();
  if (!list) return best;
  for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
    std::string item_path = MyXmlUtil::GetChildValue(item, FullPath);
    if (item_path.empty()) continue;
    const char separator = MyFilePath::getSeparator(item_path);
    if (!BackupPathText::IsEqualOrBelow(path, item_path, separator)) continue;
    // The comparison is strict, so of two items with equally long paths the first one found stays.
    if (!best.node || item_path.size() > best.path.size()) best = {item, std::move(item_path), separator};
  }
  return best;
}

// With `create` the child comes from MyXmlUtil::AddChild, otherwise only an existing child is
// returned. A null parent gives a null node either way.
pugi::xml_node Child(pugi::xml_node parent, const char* name, bool create) {
  if (!parent) return {};
  return create ? MyXmlUtil::AddChild(parent, name) : parent.child(name);
}

// Starts at the item's RootFolder and steps one FolderList entry per component that
// RelativeComponents yields for folder_path relative to the item path.
pugi::xml_node FolderOf(const ItemRef& item, std::string_view folder_path, bool create) {
  pugi::xml_node folder = Child(item.node, RootFolder, create);
  for (std::string_view part : BackupPathText::RelativeComponents(folder_path, item.path, item.separator)) {
    pugi::xml_node list = Child(folder, FolderList, create);
    if (!list) return {};
    const std::string name(part);
    pugi::xml_node next = MyXmlUtil::FindListChild(list, name);
    // A newly made folder entry also stores its name in "fn", which the start-up reader prefers
    // over the list key.
    if (!next && create) {
      next = MyXmlUtil::AddListChild(list, name);
      MyXmlUtil::AddChild(next, FileName, name);
    }
    // Without `create`, a missing level ends the walk with a null node rather than a partial
    // folder.
    if (!next) return {};
    folder = next;
  }
  return folder;
}

// Removes `owner`'s copy entries from every file of the folder node and below.
void RemoveOwnerCopies(pugi::xml_node folder, const std::string& owner) {
  // An explicit stack instead of recursion, so deep trees do not deepen the call stack; each
  // folder is visited once and the order does not matter.
  std::vector<pugi::xml_node> folders{folder};
  while (!folders.empty()) {
    pugi::xml_node at = folders.back();
    folders.pop_back();
    for (pugi::xml_node file = at.child(FileList).first_child(); file; file = file.next_sibling()) {
      if (pugi::xml_node copies = file.child(CopyList)) MyXmlUtil::DeleteListChild(copies, owner);
    }
    for (pugi::xml_node sub = at.child(FolderList).first_child(); sub; sub = sub.next_sibling()) folders.push_back(sub);
  }
}

}  // namespace

namespace BackupXmlText {

// True is "-1"; ReadBool accepts "-1", "1", "True" and "true", and any other text reads as false.
std::string Bool(bool value) { return value ? "-1" : "0"; }

bool ReadBool(std::string_view text) { return text == "-1" || text == "1" || text == "True" || text == "true"; }

// The reader turns this back with ParseNumber and FromDayCount.
std::string Time(DateTime time) { return FormatNumber(ToDayCount(time)); }

}  // namespace BackupXmlText

namespace BackupXmlRead {

pugi::xml_node ReadBackupPath(std::string_view path) { return FindItem(path).node; }

// Null when no item covers folder_path; with `create`, missing folder levels are added on the way
// down.
pugi::xml_node ReadBackupFolder(bool create, std::string_view folder_path) {
  const ItemRef item = FindItem(folder_path);
  if (!item.node) return {};
  return FolderOf(item, folder_path, create);
}

pugi::xml_node ReadBackupFile(bool create, std::string_view file_path) {
  const ItemRef item = FindItem(file_path);
  if (!item.node) return {};
  pugi::xml_node parent;
  std::string name;
  // When the path is the item itself (a single-file item), the file entry sits directly in the
  // item's RootFolder, named after the item path's file name. Otherwise its parent is the folder
  // of all but the last component.
  if (BackupPathText::SamePath(file_path, item.path, item.separator)) {
    parent = Child(item.node, RootFolder, create);
    name = MyFileInfo::getFileName(item.path);
  } else {
    // The trailing separator is trimmed first so that the last component is taken from the real
    // name.
    const std::string trimmed(BackupPathText::TrimSeparator(file_path, item.separator));
    parent = FolderOf(item, MyString::CutLastFolder(trimmed), create);
    name = MyString::GetLastFolder(trimmed);
  }
  pugi::xml_node list = Child(parent, FileList, create);
  // An empty name gives a null node rather than a file entry without a key.
  if (!list || name.empty()) return {};
  pugi::xml_node file = MyXmlUtil::FindListChild(list, name);
  if (!file && create) file = MyXmlUtil::AddListChild(list, name);
  return file;
}

// Never creates anything; null when the file entry or its copy list is absent.
pugi::xml_node ReadBackupCopy(std::string_view file_path) {
  pugi::xml_node file = ReadBackupFile(false, file_path);
  return file ? file.child(CopyList) : pugi::xml_node();
}

}  // namespace BackupXmlRead

void TBackupXmlChange::Update() {
  if (ItemList()) Write();
}

void TBackupPathAddXml::Write() {
  // Item entries are keyed by the full path, the key the copy-count, folder-space and remove
  // commands look up. The "fp" child holds the same path and is what FindItem reads.
  pugi::xml_node item = MyXmlUtil::AddListChild(ItemList(), FullPath);
  MyXmlUtil::AddChild(item, BackupXmlName::FullPath, FullPath);
  MyXmlUtil::AddChild(item, BackupXmlName::PathType, PathType);
  MyXmlUtil::AddChild(item, BackupXmlName::CopyCount, std::to_string(CopyCount));
  MyXmlUtil::AddChild(item, BackupXmlName::IsEncrypt, BackupXmlText::Bool(IsEncrypt));
  try {
    MyXmlUtil::AddChild(item, BackupXmlName::Password, Password.empty() ? std::string() : MyEncrypt::EncodeStr(Password));
  } catch (const std::exception&) {
    // A password that cannot be enciphered is never written in clear.
    MyXmlUtil::AddChild(item, BackupXmlName::Password, std::string());
  }
  MyXmlUtil::AddChild(item, BackupXmlName::PasswordHint, PasswordHint);
  // A new item starts with size "0" and an empty root folder for later file commands to fill.
  MyXmlUtil::AddChild(item, BackupXmlName::FileSize, "0");
  MyXmlUtil::AddChild(item, RootFolder);
}

void TBackupPathRemoveXml::Write() { MyXmlUtil::DeleteListChild(ItemList(), FullPath); }

// An unknown path leaves the document unchanged; the same holds for the folder-space command.
void TBackupPathCopyCountXml::Write() {
  if (pugi::xml_node item = MyXmlUtil::FindListChild(ItemList(), FullPath)) {
    MyXmlUtil::AddChild(item, BackupXmlName::CopyCount, std::to_string(CopyCount));
  }
}

void TBackupPathFolderSpaceXml::Write() {
  if (pugi::xml_node item = MyXmlUtil::FindListChild(ItemList(), FullPath)) {
    MyXmlUtil::AddChild(item, BackupXmlName::FileSize, std::to_string(FolderSpace));
    MyXmlUtil::AddChild(item, PathFileCount, std::to_string(FileCount));
  }
}

// IsFolder decides whether the entry lands in a FolderList or a FileList; either one is created if
// missing, together with its parents.
void TBackupFileAddXml::Write() {
  pugi::xml_node node = IsFolder ? BackupXmlRead::ReadBackupFolder(true, FullPath)
                                 : BackupXmlRead::ReadBackupFile(true, FullPath);
  if (!node) return;
  MyXmlUtil::AddChild(node, FileName, MyFileInfo::getFileName(std::string(BackupPathText::TrimSeparator(
                                          FullPath, MyFilePath::getSeparator(FullPath)))));
  // Folder entries always store size "0".
  MyXmlUtil::AddChild(node, BackupXmlName::FileSize, IsFolder ? std::string("0") : std::to_string(FileSize));
  MyXmlUtil::AddChild(node, BackupXmlName::LastWriteTime, BackupXmlText::Time(LastWriteTime));
}

// Removing the item's own path empties its root's file and folder lists but keeps the item entry
// and its settings. Any other path deletes its last component from both lists, since the command
// does not say whether it is a file or a folder.
void TBackupFileRemoveXml::Write() {
  const ItemRef item = FindItem(FullPath);
  if (!item.node) return;
  if (BackupPathText::SamePath(FullPath, item.path, item.separator)) {
    pugi::xml_node root = item.node.child(RootFolder);
    if (pugi::xml_node files = root.child(FileList)) MyXmlUtil::ClearChildren(files);
    if (pugi::xml_node folders = root.child(FolderList)) MyXmlUtil::ClearChildren(folders);
    return;
  }
  const std::string trimmed(BackupPathText::TrimSeparator(FullPath, item.separator));
  pugi::xml_node parent = FolderOf(item, MyString::CutLastFolder(trimmed), false);
  if (!parent) return;
  const std::string name = MyString::GetLastFolder(trimmed);
  if (pugi::xml_node files = parent.child(FileList)) MyXmlUtil::DeleteListChild(files, name);
  if (pugi::xml_node folders = parent.child(FolderList)) MyXmlUtil::DeleteListChild(folders, name);
}

// Needs an existing file entry, which it never creates; the copy is keyed by its owner. A null
// result tells the caller to skip its own extra step.
pugi::xml_node TBackupCopyAddXml::WriteCopy() {
  pugi::xml_node file = BackupXmlRead::ReadBackupFile(false, FilePath);
  if (!file) return {};
  pugi::xml_node copy = MyXmlUtil::AddListChild(MyXmlUtil::AddChild(file, CopyList), CopyOwner);
  MyXmlUtil::AddChild(copy, BackupXmlName::CopyOwner, CopyOwner);
  MyXmlUtil::AddChild(copy, BackupXmlName::CopyStatus, CopyStatus);
  return copy;
}

void TBackupCopyAddXml::Write() {
  pugi::xml_node copy = WriteCopy();
  // A position belongs to an interrupted copy only.
  if (copy) copy.remove_child(BackupXmlName::Position);
}

void TBackupOfflineCopyAddXml::Write() {
  // An offline copy also records the position reached.
  if (pugi::xml_node copy = WriteCopy()) MyXmlUtil::AddChild(copy, BackupXmlName::Position, std::to_string(Position));
}

void TBackupCopyRemoveXml::Write() {
  if (pugi::xml_node copies = BackupXmlRead::ReadBackupCopy(FilePath)) MyXmlUtil::DeleteListChild(copies, CopyOwner);
}

// First gathers every item lying at or below FilePath; the arguments run the other way from
// FindItem. When there are none, FilePath itself is taken to lie inside an item. Each path is
// handled as a folder tree if it resolves to one, otherwise through its file's copy list.
void TBackupFolderCopyRemoveXml::Write() {
  std::vector<std::string> paths;
  for (pugi::xml_node item = ItemList().first_child(); item; item = item.next_sibling()) {
    const std::string item_path = MyXmlUtil::GetChildValue(item, BackupXmlName::FullPath);
    if (!item_path.empty() && BackupPathText::IsEqualOrBelow(item_path, FilePath, MyFilePath::getSeparator(item_path))) {
      paths.push_back(item_path);
    }
  }
  if (paths.empty()) paths.push_back(FilePath);
  for (const std::string& path : paths) {
    if (pugi::xml_node folder = BackupXmlRead::ReadBackupFolder(false, path)) {
      RemoveOwnerCopies(folder, CopyOwner);
    } else if (pugi::xml_node copies = BackupXmlRead::ReadBackupCopy(path)) {
      MyXmlUtil::DeleteListChild(copies, CopyOwner);
    }
  }
}

}  // namespace hw
