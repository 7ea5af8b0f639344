// Disks of this computer, on top of the platform's mount list: the mount points
// of fixed disks stand for drives. Roots end in "/". Every function returns a
// neutral value instead of raising. Thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/disks.h"

namespace hw::MyHardDisk {

// Roots of the fixed disks, in mount order.
std::vector<std::string> getAllHardDisk();

// Free bytes for this user on the disk holding `path`. A network path (a
// Windows "\\srv" path or a path on a network mount) gives -1 when it cannot
// be queried; any other path gives 0 then, Windows-form paths included.
std::int64_t getHardDiskFreeSize(const std::string& path);

// Total bytes of the disk holding `path`; 0 when it cannot be queried.
std::int64_t getHardDiskAllSize(const std::string& path);

// Root of the fixed disk with the most free space (the earlier one on ties);
// "/" when no disk answers.
std::string getBiggestHardDIsk();

// `path` itself when it lies on a fixed disk; otherwise the same path moved
// below the biggest disk's root (its mount root, drive or server share replaced).
std::string getAvailablePath(const std::string& path);

// Whether the disk root can be queried.
bool getDriverExist(const std::string& root);

// The choices above without the platform, so they can be tried on any mount list.
using SpaceQuery = std::function<std::optional<platform::DiskSpace>(const std::string& root)>;
std::string PickBiggestRoot(const std::vector<platform::MountPoint>& mounts, const SpaceQuery& space_of);
// `holder` is the mount holding `path` (ignored for Windows-form paths).
std::string MoveBelowRoot(const std::string& path, const platform::MountPoint& holder,
                          const std::string& new_root);

}  // namespace hw::MyHardDisk
