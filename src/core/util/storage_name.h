// Storage names: the relative name under which a full path is placed below
// another folder (cloud copies, downloads, restores). Reversible, and only the
// first component carries a token:
//   "C:\data\a.txt"      <-> "C_Driver/data/a.txt"
//   "\\srv\share\a.txt"  <-> "NetworkFolder_srv/share/a.txt"
//   "/home/ann/a.txt"    <-> "PosixRoot/home/ann/a.txt"
// Components further on are plain names, even when they contain "_Driver" or
// "NetworkFolder_". A storage name is not confined: it comes from a peer's path,
// so join it below a folder with ConfinePath (confine.h). Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace hw {

// Root token of POSIX paths, so every owner's tree sits below a folder of its own.
inline constexpr std::string_view kPosixRootToken = "PosixRoot";
inline constexpr std::string_view kDriveTokenSuffix = "_Driver";   // "C_Driver"
inline constexpr std::string_view kNetworkTokenPrefix = "NetworkFolder_";

}  // namespace hw

namespace hw::MyFilePath {

// The storage name of a full path, with "/" separators. A network path glued
// behind a folder with three backslashes ("D:\Cloud\\\srv\x") still gives
// "D_Driver/Cloud/NetworkFolder_srv/x", the name such copies already have; that
// component is then an ordinary name to getUploadPath. Relative paths are
// returned unchanged.
std::string getDownloadPath(std::string_view path);

// The full path of a storage name ("/" or "\" separators): Windows separators
// for drive and network names, "/" below the POSIX token. "C_Driver" gives "C:\".
// Names without a leading token are returned unchanged.
std::string getUploadPath(std::string_view name);

}  // namespace hw::MyFilePath
