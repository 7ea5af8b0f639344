/*
 * Carries out file queries and changes on native paths through the platform layer, reporting
 * failure as false, 0 or the current time. Deletion works in two layers. RemoveEntry removes a
 * single file, link or empty folder. RemoveEmptyParents then climbs through ParentOf, removing
 * each folder that IsExistChild finds empty, while a guard decides where to stop. DeleteDir walks
 * a tree on its own and recurses only into real folders. Name helpers tell "/" from Windows form
 * by the text of the path.
 */
#include "core/util/file_ops.h"

#include <optional>
#include <vector>

#include "core/util/confine.h"
#include "core/util/path_text.h"
#include "platform/file_in_use.h"
#include "platform/file_system.h"

namespace hw {
namespace {

// The folder holding `path` in its own form; empty when there is none.
std::string ParentOf(std::string_view path) {
  // Trailing separators are trimmed and the cut is made with the same separator that getSeparator
  // picks for this path.
  const char separator = MyFilePath::getSeparator(path);
  while (path.size() > 1 && path.back() == separator) path.remove_suffix(1);
  const auto position = path.rfind(separator);
  // A bare name has no parent; IsCreate then creates nothing and returns false.
  if (position == std::string_view::npos) return {};
  // A separator at position 0 means the parent is the root itself: "/a" gives "/".
  if (position == 0) return std::string(1, separator);
  return std::string(path.substr(0, position));
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool RemoveEntry(const std::string& given) {
  const std::string path = WithoutTrailingSlashes(given);
  const std::optional<platform::DirEntry> entry = platform::StatPath(path);
  if (!entry) return false;
  // A folder is removed only when empty. Anything else, links included, is unlinked as a file.
  if (entry->kind == platform::EntryKind::Directory) return platform::RemoveEmptyDirectory(path);
  return platform::RemoveFile(path);
}

// Removes emptied folders upwards from `folder`; `may_remove` guards each step.
template <typename Guard>
void RemoveEmptyParents(std::string folder, Guard may_remove) {
  // The climb stops at the root, at an empty name, or where the guard refuses. The guard sees each
  // folder before it is touched.
  while (!folder.empty() && folder != "/" && may_remove(folder)) {
    if (MyFolderDelete::IsExistChild(folder) || !platform::RemoveEmptyDirectory(folder)) return;
    const std::string parent = ParentOf(folder);
    // Ends the climb if ParentOf cannot shorten the path any further.
    if (parent == folder) return;
    folder = parent;
  }
}

}  // namespace

namespace MyFileInfo {

std::int64_t getFileSize(const std::string& path) {
  const std::optional<platform::DirEntry> entry = platform::StatPath(path);
  // Folders and links report 0, not their own size.
  return entry && entry->kind == platform::EntryKind::File ? entry->size : 0;
}

DateTime getFileLastWriteTime(const std::string& path) {
  const std::optional<platform::DirEntry> entry = platform::StatPath(path);
  return entry ? entry->last_write : NowUtc();
}

bool getFileIsInUse(const std::string& path) {
  return platform::IsFileInUse(path);
}

std::string getFileName(std::string_view path) {
  const auto position =
      MyFilePath::IsWindowsForm(path) ? path.find_last_of("\\:") : path.rfind('/');
  if (position == std::string_view::npos) return std::string(path);
  const std::string_view name = path.substr(position + 1);
  return std::string(name.empty() ? path : name);
}

}  // namespace MyFileInfo

namespace MyFileSetTime {

bool SetTime(const std::string& path, DateTime time) {
  return platform::IsRegularFile(path) && platform::SetLastWriteTime(path, time);
}

}  // namespace MyFileSetTime

namespace MyRename {

// Bounds the search for a free name; once that many candidates are taken, the rename gives up.
constexpr int kMaxRenameTries = 1000000;

std::string getFileName(std::string_view name, int n) {
  const auto last_separator = name.find_last_of(MyFilePath::IsWindowsForm(name) ? "\\:" : "/");
  const std::size_t name_start = last_separator == std::string_view::npos ? 0 : last_separator + 1;
  // The extension dot must lie after the start of the last component. So "/a.b/c" gives
  // "/a.b/c(1)", and ".profile" gives ".profile(1)".
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot <= name_start) dot = name.size();
  return std::string(name.substr(0, dot)) + "(" + std::to_string(n) + ")" + std::string(name.substr(dot));
}

bool RenameExist(const std::string& path) {
  if (!platform::PathExists(path)) return false;
  for (int n = 1; n < kMaxRenameTries; ++n) {
    const std::string candidate = getFileName(path, n);
    // The first free candidate is used. A failed rename ends the search instead of trying the next
    // n.
    if (!platform::PathExists(candidate)) return platform::RenamePath(path, candidate);
  }
  return false;
}

}  // namespace MyRename

namespace MyFolderDelete {

bool DeleteDir(const std::string& given) {
  // "link/" would make the status call follow the link into its target.
  const std::string folder = WithoutTrailingSlashes(given);
  if (folder.empty() || folder == "/") return false;  // never a whole disk by mistake
  const std::optional<platform::DirEntry> self = platform::StatPath(folder);
  if (!self) return false;
  if (self->kind != platform::EntryKind::Directory) {
    // A link in place of the folder is unlinked, never followed. Any other non-folder is left
    // alone and reported as not deleted.
    return self->kind == platform::EntryKind::Symlink && platform::RemoveFile(folder);
  }
  std::vector<platform::DirEntry> entries;
  // The listing result is not checked. An unreadable folder shows as empty, and the final removal
  // decides the outcome.
  platform::ListDirectory(folder, entries);
  const std::string prefix = folder + "/";
  for (const platform::DirEntry& entry : entries) {
    const std::string child = prefix + entry.name;
    // Only real folders are recursed into. Links, files and other entries are unlinked where they
    // stand.
    if (entry.kind == platform::EntryKind::Directory) {
      DeleteDir(child);
    } else {
      platform::RemoveFile(child);
    }
  }
  // Also true when the folder has disappeared by other means, since the result reports whether it
  // is gone.
  return platform::RemoveEmptyDirectory(folder) || !platform::PathExists(folder);
}

bool FileDelete(const std::string& path) {
  if (!RemoveEntry(path)) return false;
  // The unguarded climb can go up to just below the root.
  RemoveEmptyParents(ParentOf(path), [](const std::string&) { return true; });
  return true;
}

bool FileDelete(const std::string& path, const std::string& stop_folder) {
  if (!RemoveEntry(path)) return false;
  // IsPathBelow is strict, so neither stop_folder itself nor anything outside it is ever removed.
  RemoveEmptyParents(ParentOf(path), [&](const std::string& folder) { return IsPathBelow(stop_folder, folder); });
  return true;
}

bool IsExistChild(const std::string& folder) {
  std::vector<platform::DirEntry> entries;
  platform::ListDirectory(folder, entries);
  return !entries.empty();
}

}  // namespace MyFolderDelete

namespace MyCreateFolder {

bool IsCreate(const std::string& file_path) {
  const std::string folder = ParentOf(file_path);
  return !folder.empty() && platform::MakeDirectories(folder);
}

}  // namespace MyCreateFolder

namespace MyHideFile {

bool Hide(const std::string& path) {
  return platform::PathExists(path);
}

}  // namespace MyHideFile

namespace MyExplore {

bool OperFolder(const std::string&) {
  return false;
}

}  // namespace MyExplore

}  // namespace hw
