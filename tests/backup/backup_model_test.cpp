/*
 * Runs the backup model end to end through a BackupWorld fixture. Tests post read handles and
 * change infos, call Settle, then read statuses, size and file totals, view rows and recorded hook
 * calls. They cover how copy states roll up from files through folders to the backup item against
 * its wanted copy count, and how totals follow repeated file notices and removals. They also cover
 * how nested items resolve, where enable and disable fall among queued changes, item removal on a
 * worker thread, and removing one holder's copies. Reads come after a Settle so they see every
 * change posted before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <thread>

#include "backup/backup_change_infos.h"
#include "backup/backup_handles.h"
#include "backup/backup_info_read.h"
#include "backup/backup_remove_walks.h"
#include "backup/backup_snapshot_reads.h"
#include "backup_test_support.h"

namespace hw {
namespace {

using backup_test::BackupWorld;
using backup_test::kHolderA;
using backup_test::kHolderB;

// One fixed time passed to every file notice, so no test depends on the clock.
const DateTime kTime = FromDayCount(45000.5);

class BackupModelTest : public ::testing::Test {
 protected:
  // Writes the item's type and wanted copy count, then queues an enable change for it. The
  // queue-order test builds its item by hand instead, so that it can control when the enable is
  // issued.
  void AddItem(const std::string& path, const char* type = "Folder", int copies = 1) {
    TBackupPathReadHandle item(path);
    item.PathType = type;
    item.CopyCount = copies;
    item.Update();
    world_.model.AddChange(std::make_unique<TBackupPathEnableInfo>(path));
  }
  // A second call for a known path is a repeated notice of the same file, which the totals test
  // uses to check that only the size difference is counted.
  void AddFile(const std::string& path, std::int64_t size) { TBackupFileReadHandle(path, false, size, kTime).Update(); }
  void AddFolder(const std::string& path) { TBackupFileReadHandle(path, true, 0, kTime).Update(); }
  // Records one holder's copy of a path in the given state; calling again for the same holder
  // changes that copy's state.
  void Copy(const std::string& path, const char* owner, TCopyStatus status) {
    TBackupCopyAddHandle(path, owner, status).Update();
  }

  // Maps the folder's stored status to its text inside a model read, or returns "none" when the
  // path has no folder entry.
  std::string FolderStatus(const std::string& path) {
    return world_.Read([&](TMyBackupFileInfo& model) {
      const auto ref = MyBackupInfoRead::ReadBackupFolderInfo(model, path);
      return ref.Folder ? std::string(BackupStatusText(ref.Folder->BackupStatus)) : std::string("none");
    });
  }
  std::string FileStatus(const std::string& path) {
    return world_.Read([&](TMyBackupFileInfo& model) {
      const auto ref = MyBackupInfoRead::ReadBackupFileInfo(model, path);
      return ref.File ? std::string(BackupStatusText(ref.File->BackupStatus)) : std::string("none");
    });
  }
  // Returns (size, file count), or (-1, -1) when there is no folder entry, so a missing folder
  // cannot be mistaken for an empty one at (0, 0).
  std::pair<std::int64_t, std::int32_t> FolderTotals(const std::string& path) {
    return world_.Read([&](TMyBackupFileInfo& model) {
      const auto ref = MyBackupInfoRead::ReadBackupFolderInfo(model, path);
      return ref.Folder ? std::make_pair(ref.Folder->FileSize, ref.Folder->FileCount) : std::make_pair(-1L, -1);
    });
  }

  // Owns the model together with the view, hooks and disk fakes that the assertions read back.
  BackupWorld world_;
};

// "/r" holds folder "a" with files x and y, and an empty folder "b". With no copies the item is
// Incompleted. One loaded copy of x completes x at copy count 1, but "a" and "/r" stay partial
// because y has none.
TEST_F(BackupModelTest, StatusRollsUpToTheItemAndFollowsTheCopyCount) {
  AddItem("/r");
  AddFolder("/r/a");
  AddFile("/r/a/x", 100);
  AddFile("/r/a/y", 50);
  AddFolder("/r/b");
  world_.Settle();
  EXPECT_EQ(FolderStatus("/r"), "Incompleted");
  EXPECT_EQ(FolderStatus("/r/b"), "Empty");

  Copy("/r/a/x", kHolderA, TCopyStatus::Loaded);
  world_.Settle();
  EXPECT_EQ(FileStatus("/r/a/x"), "Completed");
  EXPECT_EQ(FolderStatus("/r/a"), "Partially completed");
  EXPECT_EQ(FolderStatus("/r"), "Partially completed");

  Copy("/r/a/y", kHolderA, TCopyStatus::Loaded);
  world_.Settle();
  // The empty folder "b" has no say.
  EXPECT_EQ(FolderStatus("/r"), "Completed");
  // Reaching Completed raises exactly one cloud info upgrade, and the view row takes the new
  // status text.
  EXPECT_EQ(world_.hooks.cloud_info_upgrades, 1);
  EXPECT_EQ(world_.view.Row("/r")->Data.IconIndex, 2);
  EXPECT_EQ(world_.view.Row("/r")->StatusText, "Completed");

  // Raising the wanted count to 2 leaves x's one loaded copy short, so x drops to Partially
  // completed. A job scan of "/r" is also requested with the flag true.
  TBackupPathSetCopyCount("/r", 2).Update();
  world_.Settle();
  EXPECT_EQ(FileStatus("/r/a/x"), "Partially completed");
  EXPECT_EQ(FolderStatus("/r/a"), "Partially completed");
  EXPECT_EQ(FolderStatus("/r"), "Partially completed");
  ASSERT_FALSE(world_.hooks.job_scans.empty());
  EXPECT_EQ(world_.hooks.job_scans.back(), std::make_pair(std::string("/r"), true));

  // A copy leaving "Loaded" (sent again) counts as much as one arriving.
  Copy("/r/a/x", kHolderA, TCopyStatus::Loading);
  // x now has zero loaded copies against two wanted, so it falls to Incompleted rather than
  // staying partial.
  world_.Settle();
  EXPECT_EQ(FileStatus("/r/a/x"), "Incompleted");
}

// Files of 100 and 60 bytes give the root 160 bytes and 2 files.
TEST_F(BackupModelTest, FolderTotalsFollowFilesAndNeverGoNegative) {
  AddItem("/r");
  AddFolder("/r/a");
  AddFile("/r/a/x", 100);
  AddFile("/r/a/y", 60);
  world_.Settle();
  EXPECT_EQ(FolderTotals("/r"), std::make_pair(160L, 2));

  // A repeated notice of a known file counts only the difference.
  AddFile("/r/a/x", 120);
  // x goes from 100 to 120 bytes: 160 + 20 = 180, and the count stays 2 because the file was
  // already known.
  world_.Settle();
  EXPECT_EQ(FolderTotals("/r/a"), std::make_pair(180L, 2));

  // The root was told (by a scan) it holds less than its file: removal floors at 0.
  world_.model.AddChange(std::make_unique<TBackupFolderSpaceInfo>("/r", 60, 1));
  // Removing "/r/a" takes 180 bytes and 2 files from a root told it holds 60 and 1. Both totals
  // clamp to 0, and the emptied root reports Empty.
  TBackupFileRemoveHandle("/r/a").Update();
  world_.Settle();
  EXPECT_EQ(FolderTotals("/r"), std::make_pair(0L, 0));
  EXPECT_EQ(FolderStatus("/r"), "Empty");
}

// The item path is the file itself, so reading it as a folder yields the item's status, which
// matches the file's.
TEST_F(BackupModelTest, SingleFileItemIsItsFilesStatus) {
  AddItem("/r/f.txt", "File");
  AddFile("/r/f.txt", 10);
  world_.Settle();
  EXPECT_EQ(FolderStatus("/r/f.txt"), "Incompleted");
  Copy("/r/f.txt", kHolderA, TCopyStatus::Loaded);
  world_.Settle();
  EXPECT_EQ(FileStatus("/r/f.txt"), "Completed");
  EXPECT_EQ(FolderStatus("/r/f.txt"), "Completed");
  EXPECT_EQ(world_.view.Row("/r/f.txt")->Data.IconIndex, 8);
}

// Two items nest, "/a" wanting 1 copy and "/a/b" wanting 3. Each path takes the count of the
// innermost item that contains it.
TEST_F(BackupModelTest, NestedItemsFromAnOlderStateFileResolveToTheInnermost) {
  AddItem("/a", "Folder", 1);
  AddItem("/a/b", "Folder", 3);
  AddFile("/a/b/c", 5);
  world_.Settle();
  EXPECT_EQ(world_.model.ReadCopyCount("/a/b/c"), 3);
  // "/a/bc" shares the characters "/a/b" but not the path component, so it resolves to "/a" with 1
  // copy.
  EXPECT_EQ(world_.model.ReadCopyCount("/a/bc"), 1);
  EXPECT_TRUE(world_.model.ReadIsExistFile("/a/b/c"));
  EXPECT_EQ(FolderTotals("/a/b"), std::make_pair(5L, 1));
  // The file counts only toward its innermost item; the outer item's totals stay at zero.
  EXPECT_EQ(FolderTotals("/a"), std::make_pair(0L, 0));
}

// The Hold change blocks the model's queue until released. Both the item read and the enable are
// issued while it blocks, and the test expects the enable to be applied after the item exists.
TEST_F(BackupModelTest, EnableAndDisableKeepTheirPlaceAmongQueuedChanges) {
  // Hold the model's queue, as a busy handler thread would.
  std::promise<void> release;
  auto released = release.get_future().share();
  class Hold : public TChangeInfo {
   public:
    explicit Hold(std::shared_future<void> until) : until_(std::move(until)) {}
    void Update() override { until_.wait(); }

   private:
    std::shared_future<void> until_;
  };
  world_.model.AddChange(std::make_unique<Hold>(released));
  TBackupPathReadHandle item("/r");
  item.PathType = "Folder";
  item.CopyCount = 1;
  item.Update();
  TBackupPathEnableHandle("/r").Update();
  release.set_value();
  world_.Settle();
  EXPECT_EQ(world_.model.ReadBackupPathSummaries().at(0).BackupPathStatus, "Normal");
  // Any path below an enabled item counts as backed up, even one the model has never seen.
  EXPECT_TRUE(world_.model.ReadIsBackup("/r/x"));

  // Disabling switches the item's status to NotExist and updates its view row.
  TBackupPathDisableHandle("/r").Update();
  world_.Settle();
  EXPECT_EQ(world_.model.ReadBackupPathSummaries().at(0).BackupPathStatus, "NotExist");
  EXPECT_EQ(world_.view.Row("/r")->Data.IconIndex, 3);
}

// Holder A has two loaded copies, holder B one offline copy, and a third holder only a pending
// copy. Expected notices go once each to A and B for the item as a whole, and none to the holder
// whose copy is only pending.
TEST_F(BackupModelTest, RemovingAnItemTellsEachHolderOnceFromAWorkerNotTheModel) {
  AddItem("/r");
  AddFile("/r/x", 10);
  AddFile("/r/y", 20);
  AddFile("/r/z", 30);
  Copy("/r/x", kHolderA, TCopyStatus::Loaded);
  Copy("/r/y", kHolderA, TCopyStatus::Loaded);
  Copy("/r/y", kHolderB, TCopyStatus::Offline);
  Copy("/r/z", "CCCCCCCCCCCC", TCopyStatus::Pending);
  world_.Settle();

  // The walk may take long on a big tree: the model keeps serving meanwhile.
  std::promise<void> walk_may_finish;
  auto finish = walk_may_finish.get_future().share();
  std::promise<std::thread::id> walked_on;
  bool first = true;
  // Blocks the first notice until released and records the thread it arrived on.
  world_.hooks.on_notice = [&] {
    if (!first) return;
    first = false;
    walked_on.set_value(std::this_thread::get_id());
    finish.wait();
  };
  TBackupPathRemoveHandle("/r").Update();
  auto walker = walked_on.get_future();
  ASSERT_EQ(walker.wait_for(backup_test::kHangGuard), std::future_status::ready);
  // The notice must come from a thread other than the test's own.
  EXPECT_NE(walker.get(), std::this_thread::get_id());
  backup_test::Drain(world_.model);  // not blocked by the walk
  walk_may_finish.set_value();
  world_.Settle();

  auto notices = world_.hooks.Notices();
  // Notices come from a worker in no fixed order, so they are sorted by holder before comparing.
  std::sort(notices.begin(), notices.end(), [](const auto& a, const auto& b) { return a.pc_id < b.pc_id; });
  const std::vector<backup_test::RecordingHooks::Notice> expected = {{kHolderA, "/r", "Folder"},
                                                                     {kHolderB, "/r", "Folder"}};
  EXPECT_EQ(notices, expected);
  // Only B's offline copy of "/r/y" has its upload withdrawn.
  ASSERT_EQ(world_.hooks.withdrawn_uploads.size(), 1u);
  EXPECT_EQ(world_.hooks.withdrawn_uploads[0], std::make_pair(std::string(kHolderB), std::string("/r/y")));
  EXPECT_TRUE(world_.model.ReadBackupPathSummaries().empty());
  EXPECT_TRUE(world_.view.TopRows().empty());
}

// The item path does not exist on disk, so every size below comes from what the model was told.
TEST_F(BackupModelTest, LostCompleteCopyTakesOffTheRecordedSizeNotTheDisksSize) {
  AddItem("/nonexistent-hw/r");
  AddFile("/nonexistent-hw/r/x", 100);
  AddFile("/nonexistent-hw/r/y", 50);
  world_.Settle();
  TBackupCopyLoadedReadHandle("/nonexistent-hw/r/x", kHolderA, 100).Update();
  TBackupCopyLoadedReadHandle("/nonexistent-hw/r/y", kHolderA, 50).Update();
  world_.Settle();
  // Loaded copies recorded at 100 and 50 bytes give a backup space of 150.
  EXPECT_EQ(world_.model.ReadBackupSpace(), 150);

  // The file is not on disk at all; the model knows it held 100 bytes.
  TBackupCopyLoadedRemoveHandle("/nonexistent-hw/r/x", kHolderA).Update();
  world_.Settle();
  EXPECT_EQ(world_.model.ReadBackupSpace(), 50);
  EXPECT_EQ(FileStatus("/nonexistent-hw/r/x"), "Incompleted");
  ASSERT_FALSE(world_.hooks.job_scans.empty());
  EXPECT_EQ(world_.hooks.job_scans.back(), std::make_pair(std::string("/nonexistent-hw/r/x"), false));
}

// Holder A has pending copies of x and y, and holder B of x.
TEST_F(BackupModelTest, HolderRemovalDropsOnlyThatHoldersCopiesBelowThePath) {
  AddItem("/r");
  AddFile("/r/a/x", 10);
  AddFile("/r/b/y", 20);
  Copy("/r/a/x", kHolderA, TCopyStatus::Pending);
  Copy("/r/b/y", kHolderA, TCopyStatus::Pending);
  Copy("/r/a/x", kHolderB, TCopyStatus::Pending);
  world_.Settle();
  // Removes holder A's copies under "/r/a" only. x loses A but keeps B, and y, outside that path,
  // keeps A.
  world_.model.AddChange(std::make_unique<TBackupFolderCopyRemoveInfo>("/r/a", kHolderA));
  world_.Settle();
  const auto x = TFindTempBackupFileInfo::get(world_.model, "/r/a/x");
  const auto y = TFindTempBackupFileInfo::get(world_.model, "/r/b/y");
  ASSERT_TRUE(x && y);
  EXPECT_FALSE(x->TempCopyHash.Contains(kHolderA));
  EXPECT_TRUE(x->TempCopyHash.Contains(kHolderB));
  EXPECT_TRUE(y->TempCopyHash.Contains(kHolderA));
}

}  // namespace
}  // namespace hw
