/*
 * Checks how MyHardDisk picks a root for default folders, moves paths from non-fixed disks below a
 * new root, and answers size and existence queries. PickBiggestRoot and MoveBelowRoot get injected
 * mount lists and a fake free-space query, so their results are deterministic. The remaining cases
 * call the live platform and check only shapes, plus neutral answers for Windows-style paths.
 */
#include "core/util/disk_info.h"

#include <gtest/gtest.h>

#include <map>

#include "temp_folder.h"

namespace hw {
namespace {

using platform::DiskSpace;
using platform::MountKind;
using platform::MountPoint;

// Builds a SpaceQuery from a fixed table. A root missing from the table answers nullopt, as a disk
// that cannot be queried would. A known root reports its free value with a total of twice that, so
// 50 free gives {50, 100}.
MyHardDisk::SpaceQuery FreeSpaces(std::map<std::string, std::int64_t> free) {
  return [free](const std::string& root) -> std::optional<DiskSpace> {
    const auto found = free.find(root);
    if (found == free.end()) return std::nullopt;
    return DiskSpace{found->second, found->second * 2};
  };
}

// Only Fixed mounts compete here. The network and removable mounts offer 900 but lose to /mnt/a/
// and /mnt/b/ at 50, and the tie between those two goes to /mnt/a/ because it comes first in the
// list.
TEST(BiggestDisk, MostFreeFixedDiskEarlierOnTies) {
  const std::vector<MountPoint> mounts = {
      {"/", MountKind::Fixed},
      {"/mnt/a/", MountKind::Fixed},
      {"/mnt/b/", MountKind::Fixed},
      {"/mnt/nas/", MountKind::Network},
      {"/media/usb/", MountKind::Removable},
  };
  EXPECT_EQ(MyHardDisk::PickBiggestRoot(mounts, FreeSpaces({{"/", 10}, {"/mnt/a/", 50}, {"/mnt/b/", 50},
                                                            {"/mnt/nas/", 900}, {"/media/usb/", 900}})),
            "/mnt/a/");
  // When "/" is the only root that answers, it wins even with zero free space.
  EXPECT_EQ(MyHardDisk::PickBiggestRoot(mounts, FreeSpaces({{"/", 0}})), "/");
  // Nothing answers: still a root to put default folders on.
  EXPECT_EQ(MyHardDisk::PickBiggestRoot(mounts, FreeSpaces({})), "/");
  // With no mounts at all, the result still falls back to "/".
  EXPECT_EQ(MyHardDisk::PickBiggestRoot({}, FreeSpaces({})), "/");
}

// Each case keeps the part below the removable mount, a drive letter or a \\server\share prefix,
// and rejoins it under /data with forward slashes. A path that is the mount or the share itself
// maps to "/data/".
TEST(AvailablePath, MovesBelowTheNewRoot) {
  const MountPoint usb{"/media/usb/", MountKind::Removable};
  const struct {
    const char* path;
    const char* moved;
  } cases[] = {
      {"/media/usb/Hoardwell.Backup/x", "/data/Hoardwell.Backup/x"},
      {"/media/usb", "/data/"},
      {"D:\\Restore\\a.txt", "/data/Restore/a.txt"},
      {"\\\\srv\\share\\docs\\a.txt", "/data/docs/a.txt"},
      {"\\\\srv\\share", "/data/"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyHardDisk::MoveBelowRoot(c.path, usb, "/data"), c.moved) << c.path;
}

TEST(AvailablePath, FixedDiskPathsStay) {
  test::TempFolder temp;  // the temporary folder sits on a fixed disk on every test machine
  const std::string path = temp / "a/b.txt";
  // The test skips rather than fails when the temporary folder lies elsewhere, since paths are
  // expected to stay unchanged only on fixed disks.
  if (platform::MountPointOf(path).kind != MountKind::Fixed) GTEST_SKIP() << "temporary folder not on a fixed disk";
  EXPECT_EQ(MyHardDisk::getAvailablePath(path), path);
}

// Runs against the real machine: the first disk listed ends in a slash, and the biggest disk is
// one of those listed. Windows drive and share paths are expected to report a missing drive, free
// space 0 for a drive path but -1 for a share, and total size 0 for a share.
TEST(HardDisk, QueriesAnswerForRealDisksAndStayNeutralOtherwise) {
  const std::vector<std::string> disks = MyHardDisk::getAllHardDisk();
  ASSERT_FALSE(disks.empty());
  EXPECT_EQ(disks.front().back(), '/');
  const std::string biggest = MyHardDisk::getBiggestHardDIsk();
  EXPECT_NE(std::find(disks.begin(), disks.end(), biggest), disks.end());

  EXPECT_TRUE(MyHardDisk::getDriverExist("/"));
  EXPECT_GT(MyHardDisk::getHardDiskAllSize("/"), 0);
  EXPECT_GE(MyHardDisk::getHardDiskFreeSize("/"), 0);
  // A folder that does not exist yet is asked at its disk's root.
  EXPECT_GT(MyHardDisk::getHardDiskAllSize("/nonexistent/hw/folder"), 0);

  EXPECT_FALSE(MyHardDisk::getDriverExist("C:\\"));
  EXPECT_EQ(MyHardDisk::getHardDiskFreeSize("C:\\data"), 0);
  EXPECT_EQ(MyHardDisk::getHardDiskFreeSize("\\\\srv\\share"), -1);
  EXPECT_EQ(MyHardDisk::getHardDiskAllSize("\\\\srv\\share"), 0);
}

}  // namespace
}  // namespace hw
