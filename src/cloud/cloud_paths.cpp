/*
 * Pure conversions between an owner's path, its disk file below the cloud path and its model key.
 * SplitOwnerPath and JoinOwnerPath are the core pair: each function splits outside text into a
 * root plus plain names, refuses it on any doubt, and rebuilds a canonical form from the parts.
 * Disk paths are confined with ConfinePath and checked again with IsPathBelow.
 * CloudCopyFromDiskPath accepts a disk name only when CloudCopyDiskPath maps the parsed parts back
 * to that very path.
 */
#include "cloud/cloud_paths.h"

#include "core/settings/computer_id.h"
#include "core/util/confine.h"
#include "core/util/path_text.h"
#include "core/util/storage_name.h"

namespace hw {

namespace {

// Control bytes are those below 0x20 plus DEL; the unsigned cast keeps bytes of 0x80 and up
// (negative as a signed char) out of that test, so multibyte names pass.
bool HasControl(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A name of one entry in its folder; neither form's separator may hide in it,
// or the disk layout would nest where the model does not.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string_view::npos;
}

// Appends the names of `rest` split at `separator`; one trailing separator is allowed.
bool AppendNames(std::string_view rest, char separator, std::vector<std::string>& out) {
  // Only one trailing separator is dropped: "a\" gives ["a"], but "a\\" leaves an empty last name
  // and fails, as does a doubled separator inside the path.
  if (!rest.empty() && rest.back() == separator) rest.remove_suffix(1);
  if (rest.empty()) return true;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = rest.find(separator, start);
    const std::string_view name = rest.substr(start, end == std::string_view::npos ? rest.size() - start : end - start);
    if (!IsPlainName(name)) return false;
    out.emplace_back(name);
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// A root component is "/", a drive root ending in a backslash such as "C:\", or a server root
// starting with two backslashes; plain names hold no separator, so they never match.
bool IsRootName(std::string_view name) { return name == "/" || name.ends_with('\\') || name.starts_with("\\\\"); }

// The storage name of a root: "C:\" -> "C_Driver", "\\srv" -> "NetworkFolder_srv", "/" -> "PosixRoot".
std::string RootStorageName(const std::string& root) {
  std::string name = MyFilePath::getDownloadPath(root);
  while (!name.empty() && (name.back() == '/' || name.back() == '\\')) name.pop_back();
  return name;
}

std::string Prefix(const std::string& cloud_path) { return MyFilePath::getPath(cloud_path); }

// A lone "/" is kept because of the size > 1 test, so the POSIX root does not become empty.
std::string TrimSeparators(std::string_view path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  return std::string(path);
}

}  // namespace

char CloudSeparator(std::string_view cloud_path) { return MyFilePath::getSeparator(cloud_path); }

bool IsUsableCloudPath(std::string_view cloud_path) { return SplitOwnerPath(cloud_path).has_value(); }

bool IsCloudOwnerID(std::string_view owner_id) { return MyComputerID::IsValidID(std::string(owner_id)); }

std::optional<std::vector<std::string>> SplitOwnerPath(std::string_view source_path) {
  // Empty input or any control character refuses the path before its form is examined.
  if (source_path.empty() || HasControl(source_path)) return std::nullopt;
  std::vector<std::string> components;
  // Drive form: "C:" and "C:\" both give ["C:\"], and "C:\a\b" gives ["C:\", "a", "b"]. Names are
  // split at backslashes only, so a forward slash inside a name fails IsPlainName.
  if (source_path.size() >= 2 && IsAsciiLetter(source_path[0]) && source_path[1] == ':') {
    // "C:x" is relative to the drive's current folder: not a path we can place.
    if (source_path.size() > 2 && source_path[2] != '\\') return std::nullopt;
    components.push_back(std::string(1, source_path[0]) + ":\\");
    if (source_path.size() > 3 && !AppendNames(source_path.substr(3), '\\', components)) return std::nullopt;
    return components;
  }
  // Server form: "\\srv\share\a" gives ["\\srv", "share", "a"]; two backslashes with no server
  // name fail IsPlainName.
  if (source_path.starts_with("\\\\")) {
    const std::string_view rest = source_path.substr(2);
    const std::size_t end = rest.find('\\');
    const std::string_view server = rest.substr(0, end);
    if (!IsPlainName(server)) return std::nullopt;
    components.push_back("\\\\" + std::string(server));
    if (end != std::string_view::npos && !AppendNames(rest.substr(end + 1), '\\', components)) return std::nullopt;
    return components;
  }
  if (source_path.starts_with('/')) {
    components.emplace_back("/");
    if (!AppendNames(source_path.substr(1), '/', components)) return std::nullopt;
    return components;
  }
  // Anything else, such as a relative name, is refused.
  return std::nullopt;
}

std::string JoinOwnerPath(const std::vector<std::string>& components) {
  if (components.empty()) return {};
  const std::string& root = components.front();
  // The separator follows the root. A root that already ends in it gets none added, so ["C:\",
  // "a"] gives "C:\a", ["/", "home"] gives "/home", and ["\\srv", "x"] gives "\\srv\x".
  const char separator = root == "/" ? '/' : '\\';
  std::string path = root;
  for (std::size_t i = 1; i < components.size(); ++i) {
    if (path.back() != separator) path += separator;
    path += components[i];
  }
  return path;
}

std::optional<std::string> CloudCopyDiskPath(const std::string& cloud_path, std::string_view owner_id,
                                             std::string_view source_path) {
  if (cloud_path.empty() || !IsCloudOwnerID(owner_id)) return std::nullopt;
  const auto components = SplitOwnerPath(source_path);
  if (!components) return std::nullopt;
  // The relative part always joins with "/", whatever form the source path has: owner ID, the
  // root's storage name, then the plain names in order.
  std::string relative = std::string(owner_id) + "/" + RootStorageName(components->front());
  for (std::size_t i = 1; i < components->size(); ++i) relative += "/" + (*components)[i];
  // ConfinePath joins below the trimmed cloud path. Its result is checked again with IsPathBelow,
  // and a refusal from either gives nullopt.
  auto disk = ConfinePath(TrimSeparators(cloud_path), relative);
  if (!disk || !IsPathBelow(TrimSeparators(cloud_path), *disk)) return std::nullopt;
  return disk;
}

std::optional<std::string> CloudOwnerKey(const std::string& cloud_path, std::string_view owner_id) {
  if (cloud_path.empty() || !IsCloudOwnerID(owner_id)) return std::nullopt;
  // This is the same prefix that CloudCopyKey uses, so an owner key is a leading part of every
  // copy key of that owner.
  return Prefix(cloud_path) + std::string(owner_id);
}

std::optional<std::string> CloudCopyKey(const std::string& cloud_path, std::string_view owner_id,
                                        std::string_view source_path) {
  // The key is built only after CloudCopyDiskPath accepts the copy, so a key and its disk file are
  // refused together. The split below cannot fail, because the same text has already split inside
  // CloudCopyDiskPath. Rejoining the parts makes "C:\a\" and "C:\a" give the same key.
  if (!CloudCopyDiskPath(cloud_path, owner_id, source_path)) return std::nullopt;
  const auto components = SplitOwnerPath(source_path);
  return Prefix(cloud_path) + std::string(owner_id) + CloudSeparator(cloud_path) + JoinOwnerPath(*components);
}

std::optional<TCloudCopyName> SplitCloudKey(std::string_view cloud_path, std::string_view key) {
  if (cloud_path.empty()) return std::nullopt;
  const std::string prefix = Prefix(std::string(cloud_path));
  // A key that is only the prefix names no owner and is refused.
  if (!key.starts_with(prefix) || key.size() == prefix.size()) return std::nullopt;
  const char separator = CloudSeparator(cloud_path);
  const std::string_view rest = key.substr(prefix.size());
  const std::size_t end = rest.find(separator);
  TCloudCopyName name;
  // The owner ID runs up to the first separator; anything not shaped like an ID is then refused.
  name.OwnerID = std::string(rest.substr(0, end));
  if (!IsCloudOwnerID(name.OwnerID)) return std::nullopt;
  // No separator, or a separator at the very end, names the owner folder itself, which is returned
  // with an empty SourcePath.
  if (end == std::string_view::npos || end + 1 == rest.size()) return name;
  // The rest gets the full owner-path checks again, so a key read from the state file is treated
  // like a newly built one.
  const auto components = SplitOwnerPath(rest.substr(end + 1));
  if (!components) return std::nullopt;
  name.SourcePath = JoinOwnerPath(*components);
  return name;
}

std::optional<TCloudCopyName> CloudCopyFromDiskPath(const std::string& cloud_path, std::string_view disk_path) {
  // Both sides are trimmed, so a trailing separator on either one does not change the comparison.
  const std::string base = TrimSeparators(cloud_path);
  const std::string disk = TrimSeparators(disk_path);
  if (base.empty() || !IsPathBelow(base, disk)) return std::nullopt;
  const std::string_view rest = std::string_view(disk).substr(Prefix(base).size());
  // Names are split at "/" because CloudCopyDiskPath always builds the relative part with slashes.
  const std::size_t end = rest.find('/');
  TCloudCopyName name;
  name.OwnerID = std::string(rest.substr(0, end));
  if (!IsCloudOwnerID(name.OwnerID)) return std::nullopt;
  if (end == std::string_view::npos) return name;
  const std::string storage(rest.substr(end + 1));
  // The storage name is turned back into an owner path, which must split with a root component
  // first.
  const std::string source = MyFilePath::getUploadPath(storage);
  const auto components = SplitOwnerPath(source);
  if (!components || !IsRootName(components->front())) return std::nullopt;
  // Only a name that maps back to this very file is ours; anything else (a
  // folder without a root token, a name that nests differently) is not a copy.
  const auto back = CloudCopyDiskPath(base, name.OwnerID, source);
  if (!back || *back != disk) return std::nullopt;
  name.SourcePath = JoinOwnerPath(*components);
  return name;
}

}  // namespace hw
