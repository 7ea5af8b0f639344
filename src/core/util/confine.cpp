/*
 * Checks paths that arrive from outside against the folder they belong in. The checks work on the
 * text alone, except for the final walk that looks for links. ConfinePath builds a path from a
 * base and a relative name, and refuses anything that could leave the base. IsPathBelow checks a
 * path that is already built. HasSymlinkBetween repeats that check, then stats each component
 * below the base in turn. Both checks share RestBelow, which strips the base plus one separator,
 * so they agree on what "below" means.
 */
#include "core/util/confine.h"

#include "platform/file_system.h"

namespace hw {
namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Covers the C0 controls, NUL included, and DEL. The bytes of UTF-8 multibyte characters are
  // 0x80 or more and pass.
  return byte < 0x20 || byte == 0x7F;
}

// A lone "/" is kept, so the root never becomes empty: "/a//" gives "/a", and "/" stays "/".
std::string WithoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The part of `path` after `base` and its separator; nullopt if not below.
std::optional<std::string_view> RestBelow(const std::string& base, const std::string& path) {
  if (base.empty()) return std::nullopt;
  const std::string folder = WithoutTrailingSlash(base);
  // The root already ends in its separator, so "/" + "/" would never match. For base "/a/" the
  // prefix is "/a/".
  const std::string prefix = folder == "/" ? folder : folder + "/";
  // The strict size test means the base itself, even written with a trailing "/", is not below it.
  // The rest must be non-empty.
  if (path.size() <= prefix.size() || !std::string_view(path).starts_with(prefix)) return std::nullopt;
  return std::string_view(path).substr(prefix.size());
}

}  // namespace

std::optional<std::string> ConfinePath(const std::string& base_folder, std::string_view relative) {
  if (base_folder.empty() || relative.empty()) return std::nullopt;
  if (relative.front() == '/' || relative.front() == '\\') return std::nullopt;
  // A letter followed by ':' is a Windows drive form, whether absolute or drive-relative, and
  // would escape the base.
  const bool drive = relative.size() >= 2 && relative[1] == ':' &&
                     ((relative[0] >= 'A' && relative[0] <= 'Z') || (relative[0] >= 'a' && relative[0] <= 'z'));
  if (drive) return std::nullopt;
  // Control characters in the base are refused too, so the joined result carries none anywhere.
  for (const char c : base_folder) {
    if (IsControl(c)) return std::nullopt;
  }

  std::string result = WithoutTrailingSlash(base_folder);
  std::size_t start = 0;
  // Using <= lets a last empty component after a trailing separator be seen and refused: for "a/",
  // the component after index 1 is "" and gives nullopt.
  while (start <= relative.size()) {
    const auto end = relative.find_first_of("/\\", start);
    const std::string_view component =
        relative.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (component.empty() || component == "." || component == "..") return std::nullopt;
    for (const char c : component) {
      if (IsControl(c)) return std::nullopt;
    }
    // A separator is needed here except when the base is "/", which already ends in one.
    if (result.back() != '/') result += '/';
    result += component;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return result;
}

bool IsPathBelow(const std::string& base, const std::string& path) {
  const std::optional<std::string_view> rest = RestBelow(base, path);
  if (!rest) return false;
  std::size_t start = 0;
  // Unlike ConfinePath, this accepts empty components from doubled slashes; only "." and ".." make
  // it fail.
  while (start <= rest->size()) {
    const auto end = rest->find('/', start);
    const std::string_view component =
        rest->substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (component == "." || component == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

bool HasSymlinkBetween(const std::string& base, const std::string& path) {
  // Passing this check also means RestBelow below has a value, so the dereference holds.
  if (!IsPathBelow(base, path)) return true;
  const std::string_view rest = *RestBelow(base, path);
  std::string current = WithoutTrailingSlash(base);
  std::size_t start = 0;
  while (start <= rest.size()) {
    const auto end = rest.find('/', start);
    const std::string_view component =
        rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Empty components from "//" add nothing to the path and are skipped.
    if (!component.empty()) {
      if (current.back() != '/') current += '/';
      current += component;
      const std::optional<platform::DirEntry> entry = platform::StatPath(current);
      if (!entry) return false;  // nothing below a missing component exists yet
      // Each prefix is checked from the base downwards, so a link at any level is found before the
      // walk passes through it.
      if (entry->kind == platform::EntryKind::Symlink) return true;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return false;
}

}  // namespace hw

