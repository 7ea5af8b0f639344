/*
 * Text helpers for paths in POSIX or Windows form, plus a few checks against the file system
 * through the platform layer. Most helpers first call getSeparator or GetRootFolder to settle the
 * path's form and root, then cut or compare the text around them. CutLastFolder and CutRootFolder
 * build on GetRootFolder, and the MyMatchMask checks build on getPath. Only getHasChild,
 * NetworkFolderExist and IsDriver reach the platform layer.
 */
#include "core/util/path_text.h"

#include <algorithm>
#include <vector>

#include "platform/disks.h"
#include "platform/file_system.h"

namespace hw {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

bool IsNetworkPath(std::string_view path) {
  return path.starts_with("\\\\");
}

}  // namespace

namespace MyFilePath {

bool IsWindowsForm(std::string_view path) {
  if (HasDrive(path) || path.starts_with('\\')) return true;
  if (path.starts_with('/')) return false;
  // For relative paths, "a\b" is Windows form, while "a/b" and "a\b/c" are not. A plain "a" falls
  // to "/" form.
  return path.find('\\') != std::string_view::npos && path.find('/') == std::string_view::npos;
}

char getSeparator(std::string_view path) {
  return IsWindowsForm(path) ? '\\' : '/';
}

std::string getPath(std::string_view path) {
  std::string result(path);
  if (result.empty()) return result;
  const char separator = getSeparator(path);
  if (result.back() != separator) result += separator;
  return result;
}

bool getHasChild(const std::string& path) {
  if (!platform::IsDirectory(path)) return false;
  std::vector<platform::DirEntry> entries;
  platform::ListDirectory(path, entries);
  return !entries.empty();
}

}  // namespace MyFilePath

namespace MyString {

std::string GetBeforeStr(std::string_view separator, std::string_view s) {
  const auto position = s.find(separator);
  // An empty separator would be found at 0, so it needs its own check.
  if (separator.empty() || position == std::string_view::npos) return {};
  return std::string(s.substr(0, position));
}

std::string GetAfterStr(std::string_view separator, std::string_view s) {
  const auto position = s.rfind(separator);
  if (separator.empty() || position == std::string_view::npos) return {};
  return std::string(s.substr(position + separator.size()));
}

std::size_t GetLastPos(std::string_view sub, std::string_view s) {
  const auto position = s.rfind(sub);
  if (sub.empty() || position == std::string_view::npos) return 0;
  // Example: "bc" in "abcbc" is found at 3, which gives 4.
  return position + 1;
}

std::string CutStartStr(std::string_view cut, std::string_view s) {
  // The length check avoids substr's out_of_range when cut is longer than s.
  return cut.size() >= s.size() ? std::string() : std::string(s.substr(cut.size()));
}

std::string CutStopStr(std::string_view cut, std::string_view s) {
  // Here the check also keeps s.size() - cut.size() from wrapping below zero.
  return cut.size() >= s.size() ? std::string() : std::string(s.substr(0, s.size() - cut.size()));
}

std::string GetLastFolder(std::string_view path) {
  const char separator = MyFilePath::getSeparator(path);
  if (!path.empty() && path.back() == separator) path.remove_suffix(1);
  // A drive ("C:") has no folder name.
  const auto position = separator == '\\' ? path.find_last_of("\\:") : path.rfind('/');
  return std::string(position == std::string_view::npos ? path : path.substr(position + 1));
}

std::string GetRootFolder(std::string_view path) {
  if (HasDrive(path)) return std::string(path.substr(0, 2)) + "\\";
  if (IsNetworkPath(path)) {
    // Example: "\\srv\share\x" finds the "\" at 5 and keeps "\\srv".
    const auto server_end = path.find('\\', 2);
    return std::string(server_end == std::string_view::npos ? path : path.substr(0, server_end));
  }
  if (path.starts_with('/')) return "/";
  return {};
}

std::string CutRootFolder(std::string_view path) {
  const std::string root = GetRootFolder(path);
  if (root.empty()) return std::string(path);
  std::size_t cut = root.size();
  // "C:a" has no separator after the drive, so only two bytes are cut.
  if (HasDrive(path)) cut = path.size() > 2 && (path[2] == '\\' || path[2] == '/') ? 3 : 2;
  // "\\srv" alone has a root of size 5 and a length of 5, so min keeps the cut inside the text and
  // the result is empty.
  if (IsNetworkPath(path)) cut = std::min(path.size(), root.size() + 1);
  return std::string(path.substr(cut));
}

std::string CutLastFolder(std::string_view path) {
  const char separator = MyFilePath::getSeparator(path);
  const std::string root = GetRootFolder(path);
  std::string_view trimmed = path;
  if (trimmed.size() > 1 && trimmed.back() == separator) trimmed.remove_suffix(1);
  std::string_view bare_root = root;
  if (!bare_root.empty() && bare_root.back() == separator) bare_root.remove_suffix(1);
  // Both sides are trimmed of their separator so that "C:\" and "C:" are recognised as the root
  // itself.
  if (!root.empty() && trimmed.size() <= bare_root.size()) return root;

  const auto position = trimmed.rfind(separator);
  if (position == std::string_view::npos) return root;
  std::string parent(trimmed.substr(0, position));
  // Example: "C:\a" gives the parent "C:", which is not shorter than the bare root and gets its
  // "\" back below. "/home" gives an empty parent and returns "/".
  if (parent.size() < bare_root.size() || parent.empty()) return root;
  if (parent.back() == ':') parent += '\\';
  return parent;
}

}  // namespace MyString

namespace MyMatchMask {

bool CheckChild(std::string_view child, std::string_view parent) {
  if (parent.empty()) return false;
  const std::string prefix = MyFilePath::getPath(parent);
  // getPath appends the separator, so "/a/bc" does not start with "/a/b/". The strict size check
  // keeps "/a/b/" from counting as its own child.
  return child.size() > prefix.size() && child.starts_with(prefix);
}

bool CheckEqualsOrChild(std::string_view child, std::string_view parent) {
  if (parent.empty()) return child.empty();
  // Each side gets a separator by its own form, so "/a/b" equals "/a/b/".
  if (child == parent || MyFilePath::getPath(child) == MyFilePath::getPath(parent)) return true;
  return CheckChild(child, parent);
}

}  // namespace MyMatchMask

namespace MyNetworkFolderUtil {

bool IsNetworkFolder(std::string_view path) {
  return IsNetworkPath(path);
}

bool NetworkFolderExist(const std::string& path) {
  std::vector<platform::DirEntry> entries;
  return platform::ListDirectory(path, entries);
}

}  // namespace MyNetworkFolderUtil

namespace MyDriver {

bool IsDriver(std::string_view path) {
  if (!path.starts_with('/')) return false;
  const std::string folder = MyFilePath::getPath(path);
  for (const platform::MountPoint& mount : platform::ListMountPoints()) {
    // getPath adds the trailing "/", so "/mnt/data" and "/mnt/data/" are both compared as
    // "/mnt/data/" against each mount root.
    if (mount.root == folder) return true;
  }
  return false;
}

}  // namespace MyDriver

}  // namespace hw
