/*
 * Answers disk questions from the platform's mount list and space queries, treating each
 * fixed-disk mount as a drive. Network paths, whether Windows "\\server" text or on a network
 * mount, are queried at the path itself. Local paths are queried at their mount root.
 * PickBiggestRoot and MoveBelowRoot hold the choice logic apart from the platform.
 * getBiggestHardDIsk and getAvailablePath feed them the real mount list.
 */
#include "core/util/disk_info.h"

#include <algorithm>

#include "core/util/path_text.h"

namespace hw::MyHardDisk {
namespace {

bool IsNativeAbsolute(const std::string& path) {
  return !path.empty() && path.front() == '/';
}

bool IsNetwork(const std::string& path) {
  if (MyNetworkFolderUtil::IsNetworkFolder(path)) return true;
  // A Windows-form path that is not a network folder has no native mount, so it counts as local.
  return IsNativeAbsolute(path) && platform::MountPointOf(path).kind == platform::MountKind::Network;
}

// A local disk is asked at its mount root, so a folder not made yet still answers.
std::optional<platform::DiskSpace> LocalSpace(const std::string& path) {
  if (!IsNativeAbsolute(path)) return std::nullopt;
  return platform::GetDiskSpace(platform::MountPointOf(path).root);
}

}  // namespace

std::vector<std::string> getAllHardDisk() {
  std::vector<std::string> roots;
  for (const platform::MountPoint& mount : platform::ListMountPoints()) {
    if (mount.kind == platform::MountKind::Fixed) roots.push_back(mount.root);
  }
  return roots;
}

std::int64_t getHardDiskFreeSize(const std::string& path) {
  if (IsNetwork(path)) {
    // A Windows-form network path cannot be queried natively, so it goes straight to -1.
    const auto space = IsNativeAbsolute(path) ? platform::GetDiskSpace(path) : std::nullopt;
    return space ? space->free_bytes : -1;
  }
  const auto space = LocalSpace(path);
  return space ? space->free_bytes : 0;
}

std::int64_t getHardDiskAllSize(const std::string& path) {
  if (IsNetwork(path)) {
    const auto space = IsNativeAbsolute(path) ? platform::GetDiskSpace(path) : std::nullopt;
    return space ? space->total_bytes : 0;
  }
  const auto space = LocalSpace(path);
  return space ? space->total_bytes : 0;
}

std::string PickBiggestRoot(const std::vector<platform::MountPoint>& mounts, const SpaceQuery& space_of) {
  std::string best = "/";
  std::optional<std::int64_t> best_free;
  for (const platform::MountPoint& mount : mounts) {
    if (mount.kind != platform::MountKind::Fixed) continue;
    const std::optional<platform::DiskSpace> space = space_of(mount.root);
    if (!space) continue;
    // best_free starts empty, so the first disk that answers wins even with 0 free bytes. Strict
    // greater-than keeps the earlier disk on ties.
    if (!best_free || space->free_bytes > *best_free) {
      best = mount.root;
      best_free = space->free_bytes;
    }
  }
  return best;
}

std::string getBiggestHardDIsk() {
  return PickBiggestRoot(platform::ListMountPoints(), platform::GetDiskSpace);
}

std::string MoveBelowRoot(const std::string& path, const platform::MountPoint& holder,
                          const std::string& new_root) {
  const std::string root = MyFilePath::getPath(new_root);
  std::string rest;
  if (MyFilePath::IsWindowsForm(path)) {
    rest = MyString::CutRootFolder(path);
    if (MyNetworkFolderUtil::IsNetworkFolder(path)) {  // the share belongs to the root too
      const auto share_end = rest.find('\\');
      // With no separator after the share name, only the share remained, so the rest becomes
      // empty.
      rest = share_end == std::string::npos ? std::string() : rest.substr(share_end + 1);
    }
    std::replace(rest.begin(), rest.end(), '\\', '/');
  } else if (IsNativeAbsolute(path)) {
    // The mount root is cut off by length. With holder root "/mnt/usb/" and path
    // "/mnt/usb/docs/x", rest is "docs/x".
    rest = path.size() >= holder.root.size() ? path.substr(holder.root.size()) : std::string();
  } else {
    rest = path;
  }
  while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  // Leading separators were stripped just above, so the join does not double the "/" that the new
  // root ends with.
  return root + rest;
}

std::string getAvailablePath(const std::string& path) {
  if (IsNativeAbsolute(path)) {
    const platform::MountPoint holder = platform::MountPointOf(path);
    // A path already on a fixed disk is kept as given, even when that disk is not the biggest one.
    if (holder.kind == platform::MountKind::Fixed) return path;
    return MoveBelowRoot(path, holder, getBiggestHardDIsk());
  }
  // Relative and Windows-form paths get an empty holder. Only the native branch of MoveBelowRoot
  // reads the holder.
  return MoveBelowRoot(path, platform::MountPoint{}, getBiggestHardDIsk());
}

bool getDriverExist(const std::string& root) {
  // A root counts as existing when its space query answers. Roots in non-native form are never
  // queried.
  return IsNativeAbsolute(root) && platform::GetDiskSpace(root).has_value();
}

}  // namespace hw::MyHardDisk
