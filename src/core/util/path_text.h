// Path and string helpers. Paths come in two forms and each helper decides the
// form from the path itself:
//   POSIX   "/home/ann/a.txt"                   separator "/"  (the owner's own paths)
//   Windows "C:\a\b", network "\\srv\share\x"  separator "\" (paths from Windows peers)
// A relative path counts as Windows form when it has "\" and no "/".
// Comparisons are exact and case-sensitive unless said otherwise. Thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "core/util/storage_name.h"

namespace hw::MyFilePath {

// True for "C:..." and "\\..." paths, and for relative paths with "\" and no "/".
bool IsWindowsForm(std::string_view path);

// '\\' for Windows-form paths, '/' otherwise.
char getSeparator(std::string_view path);

// `path` with its own separator appended if missing; empty stays empty.
std::string getPath(std::string_view path);

// False for anything but a real folder (a link to a folder is not entered);
// otherwise whether the folder has any entry.
bool getHasChild(const std::string& path);

}  // namespace hw::MyFilePath

namespace hw::MyString {

// Text before the first `separator`; empty if there is none.
std::string GetBeforeStr(std::string_view separator, std::string_view s);
// Text after the last `separator`; empty if there is none.
std::string GetAfterStr(std::string_view separator, std::string_view s);
// 1-based position of the last `sub`; 0 if none (or `sub` is empty).
std::size_t GetLastPos(std::string_view sub, std::string_view s);

// `s` without its first (last) cut.size() bytes; the cut text is not compared.
std::string CutStartStr(std::string_view cut, std::string_view s);
std::string CutStopStr(std::string_view cut, std::string_view s);

// Last component, one trailing separator ignored: "C:\a\b\" -> "b", "C:\" -> "", "/" -> "".
std::string GetLastFolder(std::string_view path);

// The parent: "C:\a\b" -> "C:\a", "C:\a" -> "C:\", "/home" -> "/", "\\srv\share" -> "\\srv".
// A root is its own parent, so upward loops end.
std::string CutLastFolder(std::string_view path);

// "C:\a\b" -> "C:\", "\\srv\share\x" -> "\\srv", "/home/a" -> "/"; relative -> "".
std::string GetRootFolder(std::string_view path);

// The path without its root and the separator after it: "C:\a\b" -> "a\b",
// "\\srv\share\x" -> "share\x", "/home/a" -> "home/a"; relative paths unchanged.
std::string CutRootFolder(std::string_view path);

}  // namespace hw::MyString

namespace hw::MyMatchMask {

// Wildcard match of a whole name: "*" any run, "?" one character, "[a-z]" and
// "[!a-z]" sets; case-insensitive for Latin, Greek and Cyrillic letters.
// An invalid mask (unclosed or empty set, reversed range) matches nothing.
bool Check(std::string_view name, std::string_view mask);

// Whether `child` lies below `parent`, on a component boundary ("/a/bc" is not
// below "/a/b"). Case-sensitive.
bool CheckChild(std::string_view child, std::string_view parent);

// Equal (ignoring one trailing separator), or CheckChild.
bool CheckEqualsOrChild(std::string_view child, std::string_view parent);

}  // namespace hw::MyMatchMask

namespace hw::MyNetworkFolderUtil {

// Starts with two backslashes.
bool IsNetworkFolder(std::string_view path);

// The folder can be listed.
bool NetworkFolderExist(const std::string& path);

}  // namespace hw::MyNetworkFolderUtil

namespace hw::MyDriver {

// The path is the root of a mounted disk ("/", "/mnt/data/"; the trailing "/" may be left out).
bool IsDriver(std::string_view path);

}  // namespace hw::MyDriver
