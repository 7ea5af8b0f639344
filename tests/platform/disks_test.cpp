/*
 * Checks reading the mount table into storage roots with a kind (fixed, network or removable),
 * finding which root holds a path, and the live queries on this machine. Roots end with a slash,
 * the root folder is listed even when absent from the table, and pseudo file systems are left out.
 */
#include "platform/disks.h"

#include <gtest/gtest.h>

namespace hw::platform {
namespace {

// Lines follow the /proc/mounts layout of source, mount point, type, options and two numbers; a
// space, tab or backslash in a mount point is written as an octal escape such as \040.
constexpr char kTable[] =
    "proc /proc proc rw,relatime 0 0\n"
    "sysfs /sys sysfs rw 0 0\n"
    "overlay / overlay rw,lowerdir=/l 0 0\n"
    "/dev/sda2 /home ext4 rw 0 0\n"
    "tmpfs /run tmpfs rw 0 0\n"
    "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
    "/dev/sdb1 /mnt/My\\040Disk xfs rw 0 0\n"
    "server:/export /mnt/nfs nfs4 rw 0 0\n"
    "//srv/share /mnt/smb cifs rw 0 0\n"
    "user@host:/ /mnt/ssh fuse.sshfs rw 0 0\n"
    "/dev/sdc1 /media/ann/USB vfat rw 0 0\n"
    "/dev/sdd1 /run/media/ann/Card exfat rw 0 0\n"
    "/dev/loop0 /snap/core/1 squashfs ro 0 0\n"
    "/dev/sda2 /home ext4 rw 0 0\n"          // bound twice: listed once
    "/dev/sde1 /mnt/hidden ext4 rw 0 0\n"
    "tmpfs /mnt/hidden tmpfs rw 0 0\n"       // a pseudo mount over a disk hides it
    "/dev/sdf1 /mnt/tab\\011back\\134slash btrfs rw 0 0\n"
    "broken line\n"
    "\n";

TEST(ParseMountTable, KeepsRealStorageWithItsKind) {
  // The overlay root counts as fixed; squashfs, proc, sysfs, cgroup2 and tmpfs are dropped, /media
  // and /run/media are removable, and nfs4, cifs and fuse.sshfs are network. /home sits where its
  // second line is, so a repeated mount point takes the place of its last line.
  const std::vector<MountPoint> expected = {
      {"/", MountKind::Fixed},
      {"/mnt/My Disk/", MountKind::Fixed},
      {"/mnt/nfs/", MountKind::Network},
      {"/mnt/smb/", MountKind::Network},
      {"/mnt/ssh/", MountKind::Network},
      {"/media/ann/USB/", MountKind::Removable},
      {"/run/media/ann/Card/", MountKind::Removable},
      {"/home/", MountKind::Fixed},
      {"/mnt/tab\tback\\slash/", MountKind::Fixed},
  };
  const auto mounts = ParseMountTable(kTable);
  ASSERT_EQ(mounts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(mounts[i].root, expected[i].root) << i;
    EXPECT_EQ(mounts[i].kind, expected[i].kind) << expected[i].root;
  }
}

TEST(ParseMountTable, RootIsPresentEvenInAnEmptyTable) {
  // Even with no lines, / is listed as fixed, so every absolute path has a containing root.
  const auto mounts = ParseMountTable("");
  ASSERT_EQ(mounts.size(), 1u);
  EXPECT_EQ(mounts[0].root, "/");
  EXPECT_EQ(mounts[0].kind, MountKind::Fixed);
}

TEST(MountPointOf, PicksTheLongestRootOnComponentBoundaries) {
  const std::vector<MountPoint> mounts = {{"/", MountKind::Fixed},
                                          {"/mnt/data/", MountKind::Fixed},
                                          {"/mnt/data/net/", MountKind::Network},
                                          {"/media/usb/", MountKind::Removable}};
  // Matches are whole path components: /mnt/data2 and /mnt/data/network fall back to a shorter
  // root, and a path equal to a root, with or without its trailing slash, maps to that root.
  const struct {
    std::string path;
    std::string root;
  } cases[] = {
      {"/mnt/data/x", "/mnt/data/"},
      {"/mnt/data", "/mnt/data/"},
      {"/mnt/data/", "/mnt/data/"},
      {"/mnt/data2/x", "/"},
      {"/mnt/data/net/a/b", "/mnt/data/net/"},
      {"/mnt/data/network", "/mnt/data/"},
      {"/media/usb/photo.jpg", "/media/usb/"},
      {"/home/ann", "/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MountPointOf(c.path, mounts).root, c.root) << c.path;
  }
  // The kind comes from the chosen root, here the nested network mount.
  EXPECT_EQ(MountPointOf("/mnt/data/net/a", mounts).kind, MountKind::Network);
}

TEST(DisksOfThisMachine, RootComesFirstAndHasSpace) {
  // Runs against the real machine, so it checks only what holds on any system: the root first and
  // every root ending in a slash.
  const auto mounts = ListMountPoints();
  ASSERT_FALSE(mounts.empty());
  EXPECT_EQ(mounts[0].root, "/");
  for (const auto& mount : mounts) EXPECT_EQ(mount.root.back(), '/') << mount.root;

  const auto space = GetDiskSpace("/");
  ASSERT_TRUE(space.has_value());
  EXPECT_GT(space->total_bytes, 0);
  EXPECT_GE(space->free_bytes, 0);
  EXPECT_LE(space->free_bytes, space->total_bytes);
  // A missing path gives no value rather than zeros.
  EXPECT_FALSE(GetDiskSpace("/no/such/folder/anywhere").has_value());
}

}  // namespace
}  // namespace hw::platform
