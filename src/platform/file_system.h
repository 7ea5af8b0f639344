// Portable file-system calls: listing, status, folders, atomic replace, times.
// Every function is thread-safe and reports failure by its return value; none throws.
// Paths are UTF-8 native paths. Symbolic links are never followed by listing or status.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hw::platform {

// Whole-second UTC time, as file systems report last-write times here.
using FileTime = std::chrono::sys_seconds;

enum class EntryKind { File, Directory, Symlink, Other };

struct DirEntry {
  std::string name;        // the entry's name within its folder
  EntryKind kind = EntryKind::Other;
  std::int64_t size = 0;   // bytes; 0 for folders
  FileTime last_write{};   // UTC, sub-second part dropped
};

// Lists a folder's entries except "." and "..". Returns false (and leaves `out`
// partially filled) when the folder cannot be opened or the listing did not
// finish cleanly; callers must then treat the listing as unknown, not empty.
bool ListDirectory(const std::string& folder, std::vector<DirEntry>& out);

// Status of one path without following a final symbolic link; nullopt if absent.
std::optional<DirEntry> StatPath(const std::string& path);

bool PathExists(const std::string& path);     // any kind, link itself counts
bool IsDirectory(const std::string& path);    // a real folder, not a link to one
bool IsRegularFile(const std::string& path);  // a real file, not a link to one

// Creates the folder and every missing parent. True if it exists afterwards.
bool MakeDirectories(const std::string& folder, unsigned mode = 0755);

// Writes `content` to a temporary file beside `path`, flushes it, renames it over
// `path` and flushes the folder, so `path` holds either the old or the new content.
// `mode` is applied to the new file.
bool AtomicReplaceFile(const std::string& path, std::string_view content, unsigned mode = 0644);

// Reads a whole file; nullopt if it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

bool RenamePath(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);         // a file or a symbolic link
bool RemoveEmptyDirectory(const std::string& path);

// Sets the last-write time of an existing file (not following links).
bool SetLastWriteTime(const std::string& path, FileTime time);

// True if the current process may create files in `folder`.
bool IsWritableDirectory(const std::string& folder);

// Sets the permission bits of an existing path.
bool SetMode(const std::string& path, unsigned mode);

}  // namespace hw::platform
