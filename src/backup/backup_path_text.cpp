/*
 * Compares and splits paths as string_views on a given separator, treating one trailing separator
 * as absent except on a root.
 */
#include "backup/backup_path_text.h"

namespace hw::BackupPathText {

namespace {
// Matches a three-character drive root such as "C:\", whose trailing separator must stay.
bool IsDriveRoot(std::string_view path) { return path.size() == 3 && path[1] == ':'; }
}  // namespace

std::string_view TrimSeparator(std::string_view path, char separator) {
  // Example: "/a/b/" becomes "/a/b", while "/" and "C:\" stay as they are.
  if (path.size() > 1 && path.back() == separator && !IsDriveRoot(path)) path.remove_suffix(1);
  return path;
}

bool SamePath(std::string_view a, std::string_view b, char separator) {
  return TrimSeparator(a, separator) == TrimSeparator(b, separator);
}

bool IsEqualOrBelow(std::string_view path, std::string_view item, char separator) {
  path = TrimSeparator(path, separator);
  item = TrimSeparator(item, separator);
  if (path == item) return true;
  if (item.empty() || path.size() <= item.size() || !path.starts_with(item)) return false;
  // With item "/a", the path "/ab" fails because path[2] is 'b', and "/a/b" passes. A root item
  // such as "/" keeps its separator, so "/x" is below it.
  return item.back() == separator || path[item.size()] == separator;
}

std::vector<std::string_view> RelativeComponents(std::string_view path, std::string_view item, char separator) {
  std::vector<std::string_view> parts;
  path = TrimSeparator(path, separator);
  item = TrimSeparator(item, separator);
  if (path.size() <= item.size()) return parts;
  // Example: path "/a/b/c" under item "/a" leaves "/b/c". Its leading empty part is skipped,
  // giving "b" and "c".
  std::string_view rest = path.substr(item.size());
  while (!rest.empty()) {
    const auto cut = rest.find(separator);
    const std::string_view part = rest.substr(0, cut);
    if (!part.empty()) parts.push_back(part);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return parts;
}

std::string Join(std::string_view base, std::string_view name, char separator) {
  std::string joined(base);
  // Join("C:\", "x") gives "C:\x", and Join("/a", "b") gives "/a/b".
  if (joined.empty() || joined.back() != separator) joined += separator;
  joined += name;
  return joined;
}

}  // namespace hw::BackupPathText
