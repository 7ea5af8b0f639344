/*
 * Turns a Windows, network or POSIX path into one "/"-separated name led by a token for its kind,
 * and turns it back. getDownloadPath encodes a path this way. getUploadPath decodes the first
 * component of such a name to restore the path's form. Both use WithSeparator to swap the
 * separators.
 */
#include "core/util/storage_name.h"

#include <algorithm>

namespace hw::MyFilePath {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Windows names cannot hold "/", so swapping the separators is reversible.
std::string WithSeparator(std::string_view text, char from, char to) {
  std::string out(text);
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

std::string WindowsRestToName(std::string_view rest) {
  std::string text(rest);
  // Three backslashes in the rest are a separator followed by a "\\" start. That run becomes a
  // separator plus the network token, so it survives the swap to "/".
  const auto glued = text.find("\\\\\\");
  if (glued != std::string::npos) text.replace(glued, 3, std::string("\\") + std::string(kNetworkTokenPrefix));
  return WithSeparator(text, '\\', '/');
}

}  // namespace

std::string getDownloadPath(std::string_view path) {
  if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') {
    // Example: "C:\a\b" becomes "C", then the drive suffix, then "/a/b".
    return std::string(1, path[0]) + std::string(kDriveTokenSuffix) + WindowsRestToName(path.substr(2));
  }
  if (path.starts_with("\\\\")) {
    // Any number of leading backslashes is skipped. A path made only of backslashes leaves an
    // empty rest.
    const auto server = path.find_first_not_of('\\');
    const std::string_view rest = server == std::string_view::npos ? std::string_view() : path.substr(server);
    return std::string(kNetworkTokenPrefix) + WindowsRestToName(rest);
  }
  if (path.starts_with('/')) return std::string(kPosixRootToken) + std::string(path);
  return std::string(path);
}

std::string getUploadPath(std::string_view name) {
  const auto first_end = name.find_first_of("/\\");
  const std::string_view first = name.substr(0, first_end);
  // The rest keeps its leading separator.
  const std::string_view rest = first_end == std::string_view::npos ? std::string_view() : name.substr(first_end);

  if (first.size() == 1 + kDriveTokenSuffix.size() && IsAsciiLetter(first[0]) && first.substr(1) == kDriveTokenSuffix) {
    const std::string tail = WithSeparator(rest, '/', '\\');
    // A bare drive component gives the drive root: a name with nothing after the drive token gives
    // "C:\".
    return std::string(1, first[0]) + ":" + (tail.empty() ? "\\" : tail);
  }
  if (first.starts_with(kNetworkTokenPrefix)) {
    return "\\\\" + std::string(first.substr(kNetworkTokenPrefix.size())) + WithSeparator(rest, '/', '\\');
  }
  if (first == kPosixRootToken) {
    if (rest.empty()) return "/";
    // Below the POSIX token only "/" separates; "\" is part of a name there.
    if (rest.front() == '\\') return std::string(name);
    return std::string(rest);
  }
  // A name led by no known token is returned as it is.
  return std::string(name);
}

}  // namespace hw::MyFilePath
