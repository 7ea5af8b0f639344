/*
 * Reports disk space through statvfs and turns mount-table text into drive-like mount points.
 * ParseMountTable splits each line into fields and decodes their octal escapes. It keeps only
 * known block or network file system types, lets the last mount of a folder win, and puts "/"
 * first. MountPointOf then picks the longest root that contains a path. ListMountPoints and the
 * one-argument MountPointOf read /proc/self/mounts again on each call, and an unreadable table
 * yields only "/".
 */
#include "platform/disks.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/file_system.h"

namespace hw::platform {
namespace {

constexpr std::array<std::string_view, 20> kBlockFileSystems = {
    "ext2",  "ext3",   "ext4",    "xfs",     "btrfs",    "f2fs",    "vfat",
    "msdos", "exfat",  "ntfs",    "ntfs3",   "fuseblk",  "zfs",     "jfs",
    "reiserfs", "hfs", "hfsplus", "udf",     "iso9660",  "bcachefs"};

constexpr std::array<std::string_view, 13> kNetworkFileSystems = {
    "nfs",        "nfs4",  "cifs",      "smb3",       "smbfs",          "fuse.sshfs", "9p",
    "ceph",       "afs",   "glusterfs", "fuse.glusterfs", "davfs",      "fuse.rclone"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The mount table writes space, tab, newline and backslash as "\ooo" octal.
std::string DecodeMountField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  const auto octal = [](char c) { return c >= '0' && c <= '7'; };
  for (std::size_t i = 0; i < field.size(); ++i) {
    // The bound size() - i > 3 makes sure three digits follow the backslash. For example,
    // "/mnt/my\040disk" decodes to "/mnt/my disk", since octal 040 is 32, a space. A backslash not
    // followed by three octal digits is copied as it is.
    if (field[i] == '\\' && field.size() - i > 3 && octal(field[i + 1]) && octal(field[i + 2]) &&
        octal(field[i + 3])) {
      out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                               (field[i + 3] - '0'));
      i += 3;
      continue;
    }
    out += field[i];
  }
  return out;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const auto start = line.find_first_not_of(" \t", pos);
    if (start == std::string_view::npos) break;
    const auto end = line.find_first_of(" \t", start);
    // When no separator follows, npos as the length takes the rest of the line, and pos becomes
    // npos, which ends the loop.
    fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    pos = end;
  }
  return fields;
}

bool IsUnder(const std::string& path, std::string_view folder) {
  // Requiring a slash or the end right after the prefix means "/media" holds "/media/usb" but not
  // "/mediafiles".
  return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

bool IsOnRemovableMedia(const std::string& device, const std::string& mount) {
  for (std::string_view media : {std::string_view("/media"), std::string_view("/run/media")}) {
    if (IsUnder(device, media) || IsUnder(mount, media)) return true;
  }
  return false;
}

std::string AsRoot(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::optional<DiskSpace> GetDiskSpace(const std::string& path) {
  struct statvfs info {};
  int result;
  do {
    result = ::statvfs(path.c_str(), &info);
  } while (result != 0 && errno == EINTR);
  if (result != 0) return std::nullopt;
  DiskSpace space;
  // f_bavail counts the blocks free to unprivileged users, unlike f_bfree. Both counts are in
  // f_frsize units and are multiplied in 64 bits.
  space.free_bytes = static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
  space.total_bytes = static_cast<std::int64_t>(info.f_blocks) * static_cast<std::int64_t>(info.f_frsize);
  return space;
}

std::vector<MountPoint> ParseMountTable(std::string_view table) {
  // A later mount on the same folder hides the earlier one, so the last entry
  // of a folder decides what it is (and a pseudo file system over a disk hides it).
  std::vector<MountPoint> mounts;
  auto forget = [&mounts](const std::string& root) {
    std::erase_if(mounts, [&root](const MountPoint& m) { return m.root == root; });
  };
  std::size_t pos = 0;
  while (pos < table.size()) {
    auto end = table.find('\n', pos);
    if (end == std::string_view::npos) end = table.size();
    const auto fields = SplitFields(table.substr(pos, end - pos));
    pos = end + 1;
    // Lines with fewer than three fields, empty lines included, are skipped.
    if (fields.size() < 3) continue;
    const std::string device = DecodeMountField(fields[0]);
    const std::string folder = DecodeMountField(fields[1]);
    const std::string type = DecodeMountField(fields[2]);
    if (folder.empty() || folder.front() != '/') continue;
    const std::string root = AsRoot(folder);
    if (root == "/") continue;  // always listed first as a fixed disk
    // Erasing any earlier entry first keeps each root at most once in the result.
    forget(root);
    if (Contains(kNetworkFileSystems, type)) {
      mounts.push_back({root, MountKind::Network});
    } else if (Contains(kBlockFileSystems, type)) {
      // A block mount is removable when its device path or mount folder lies under /media or
      // /run/media; otherwise it counts as fixed.
      mounts.push_back({root, IsOnRemovableMedia(device, folder) ? MountKind::Removable
                                                                 : MountKind::Fixed});
    }
  }
  // Root is inserted last and at the front, so the result always starts with "/", even for an
  // empty table.
  mounts.insert(mounts.begin(), MountPoint{"/", MountKind::Fixed});
  return mounts;
}

std::vector<MountPoint> ListMountPoints() {
  const auto table = ReadWholeFile("/proc/self/mounts");
  return ParseMountTable(table ? *table : std::string());
}

MountPoint MountPointOf(const std::string& path, const std::vector<MountPoint>& mounts) {
  // The search starts from "/" with length 0, so any matching mount with a longer root replaces
  // it. On equal lengths, the first mount in list order is kept.
  MountPoint best{"/", MountKind::Fixed};
  std::size_t best_length = 0;
  for (const auto& mount : mounts) {
    // "/mnt/data/" holds "/mnt/data" and "/mnt/data/x", never "/mnt/data2".
    std::string_view folder = mount.root;
    if (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    // A root of "/" becomes empty after trimming and holds any absolute path. A relative path
    // matches nothing and falls back to "/".
    const bool holds = folder.empty() ? !path.empty() && path.front() == '/' : IsUnder(path, folder);
    if (holds && mount.root.size() > best_length) {
      best = mount;
      best_length = mount.root.size();
    }
  }
  return best;
}

MountPoint MountPointOf(const std::string& path) { return MountPointOf(path, ListMountPoints()); }

}  // namespace hw::platform
