// File and folder queries and changes on the owner's own (native) paths. Every
// function returns a neutral value (false, 0) instead of raising. Symbolic links
// are never entered. Thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/date_time.h"

namespace hw::MyFileInfo {

// Size of a regular file; 0 for anything else or when missing.
std::int64_t getFileSize(const std::string& path);

// Last-write time (UTC, whole seconds) of any entry; NowUtc() when missing.
DateTime getFileLastWriteTime(const std::string& path);

// Whether another process holds the file open; false when missing.
bool getFileIsInUse(const std::string& path);

// The last component: after the last separator (and after ":" in Windows form);
// the whole path when that is empty ("C:\", "/").
std::string getFileName(std::string_view path);

}  // namespace hw::MyFileInfo

namespace hw::MyFileSetTime {

// Sets the last-write time of an existing file (not through a link).
bool SetTime(const std::string& path, DateTime time);

}  // namespace hw::MyFileSetTime

namespace hw::MyRename {

// Inserts "(n)" before the extension: ("report.doc", 2) -> "report(2).doc".
// A leading dot is part of the name, not an extension: ".profile(2)".
std::string getFileName(std::string_view name, int n);

// Moves an existing file at `path` aside to the first free "name(n).ext",
// n = 1, 2, ..., so a new file can take its name. False if nothing was moved.
bool RenameExist(const std::string& path);

}  // namespace hw::MyRename

namespace hw::MyFolderDelete {

// Deletes the folder with its whole content. A symbolic link met inside (or given
// as `folder`) is removed itself; its target is never entered. Returns whether
// the folder is gone.
bool DeleteDir(const std::string& folder);

// Deletes the file (a link itself, or an empty folder), then its folder if now
// empty, then that folder's parent, and so on until a folder is not empty or
// cannot be removed. Returns whether the file was deleted.
bool FileDelete(const std::string& path);

// As above, but never removes `stop_folder` or anything above it: use this when
// the file lies inside a folder the user chose (cloud, receive, backup folders).
bool FileDelete(const std::string& path, const std::string& stop_folder);

// Whether the folder has any entry.
bool IsExistChild(const std::string& folder);

}  // namespace hw::MyFolderDelete

namespace hw::MyCreateFolder {

// Creates the folder of `file_path` with every missing parent.
bool IsCreate(const std::string& file_path);

}  // namespace hw::MyCreateFolder

namespace hw::MyHideFile {

// Linux has no hidden attribute (a leading dot would change the name), so this
// only reports whether the file exists.
bool Hide(const std::string& path);

}  // namespace hw::MyHideFile

namespace hw::MyExplore {

// Showing a folder in the file manager is the desktop shell's task; the core
// cannot start it and returns false.
bool OperFolder(const std::string& path);

}  // namespace hw::MyExplore
