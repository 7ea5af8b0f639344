// Disks: free and total space, and the mount points that stand for "drives".
// Thread-safe; failures are reported by return values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hw::platform {

struct DiskSpace {
  std::int64_t free_bytes = 0;   // available to this (unprivileged) user
  std::int64_t total_bytes = 0;
};

// Space of the file system holding `path`; nullopt if it cannot be queried.
std::optional<DiskSpace> GetDiskSpace(const std::string& path);

enum class MountKind { Fixed, Network, Removable };

struct MountPoint {
  std::string root;  // mount folder with a trailing "/", e.g. "/" or "/mnt/data/"
  MountKind kind = MountKind::Fixed;
};

// Real storage mounts, in mount-table order: fixed disks, network folders
// (nfs, cifs, sshfs, ...) and removable media. Pseudo and virtual file systems
// (proc, sysfs, tmpfs, overlay layers of containers aside from "/") are left out.
// "/" is always present as a fixed disk.
std::vector<MountPoint> ListMountPoints();

// The mount point holding `path` (longest matching root); "/" if none matches.
MountPoint MountPointOf(const std::string& path);

// The two above on a given mount table (the text of /proc/self/mounts) or
// list, so that they can be checked without the machine's own mounts.
std::vector<MountPoint> ParseMountTable(std::string_view table);
MountPoint MountPointOf(const std::string& path, const std::vector<MountPoint>& mounts);

}  // namespace hw::platform
