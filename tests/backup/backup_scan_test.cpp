/*
 * Drives the scanner over a real temporary directory tree, with a fake disk layer in BackupWorld
 * that can fail listings, mark files as in use, or change mount state. Items are added through
 * TMyBackupFileControl, scans run until idle with ScanAll, and results are read from the model's
 * file lookups and item summaries. The tests cover what a first scan records and the rule that
 * makes a file count as changed. They also check that failed listings and in-use files leave the
 * model as it was, and how deletions, type switches, unmounted drives and item changes during a
 * scan are handled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "backup/backup_change_infos.h"
#include "backup/backup_file_control.h"
#include "backup/backup_handles.h"
#include "backup/backup_info_read.h"
#include "backup/backup_snapshot_reads.h"
#include "backup_test_support.h"

namespace hw {
namespace {

namespace fs = std::filesystem;
using backup_test::BackupWorld;
using backup_test::kHolderA;
using backup_test::TempTree;

class BackupScanTest : public ::testing::Test {
 protected:
  // Adds the tree root as an item, then scans until idle. A failed ASSERT inside this void helper
  // returns only from the helper, not from the test.
  void AddItem() {
    ASSERT_TRUE(control_.AddBackupPath(tree_.Path()).Ok());
    world_.ScanAll();
  }
  // Queues a scan request for the root with the "BackupNowClick" source, then runs every queued
  // scan.
  void BackUpNow() {
    world_.Scan().AddScanPathInfo(tree_.Path(), "BackupNowClick");
    world_.ScanAll();
  }
  // Returns empty when the model holds no file entry for the path.
  std::optional<TTempBackupFileInfo> File(const std::string& relative) {
    return TFindTempBackupFileInfo::get(world_.model, tree_.Path(relative));
  }
  void SetTime(const std::string& relative, fs::file_time_type time) {
    fs::last_write_time(tree_.Path(relative), time);
  }
  // Each test adds only one item, so the first summary is that item.
  TBackupPathSummary Item() { return world_.model.ReadBackupPathSummaries().at(0); }

  BackupWorld world_;
  TempTree tree_;
  TMyBackupFileControl control_;
};

// Three files of 100, 20 and 3 bytes give 3 files and 123 bytes. The dot file is kept, while the
// link to a file and the directory link to "/" are skipped, so the scan never leaves the tree.
TEST_F(BackupScanTest, AFirstScanMirrorsTheTreeAndSkipsOnlyLinksAndSpecialFiles) {
  tree_.Write("a/x.txt", 100);
  tree_.Write("a/b/y.txt", 20);
  tree_.Write(".profile", 3);
  fs::create_directory_symlink("/", tree_.Path("link_out"));
  fs::create_symlink(tree_.Path("a/x.txt"), tree_.Path("link_in"));
  AddItem();
  const TBackupPathSummary item = Item();
  EXPECT_EQ(item.BackupPathStatus, "Normal");
  EXPECT_EQ(item.FileCount, 3);
  EXPECT_EQ(item.FolderSpace, 123);
  EXPECT_TRUE(File(".profile"));
  EXPECT_FALSE(File("link_in"));
  EXPECT_FALSE(TFindTempBackupFolderInfo::get(world_.model, tree_.Path("link_out")));
  // The view shows the same.
  const auto row = world_.view.Row(tree_.Path());
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Data.FileCount, 3);
  EXPECT_EQ(row->Data.ItemSize, 123);
  ASSERT_TRUE(world_.view.Row(tree_.Path("a/b")));
  // The view's "a/b" row counts only y.txt's 20 bytes.
  EXPECT_EQ(world_.view.Row(tree_.Path("a/b"))->Data.ItemSize, 20);
  EXPECT_EQ(world_.hooks.job_scans.back(), std::make_pair(tree_.Path(), true));
}

// Every file starts at 10 bytes, with its time set to a whole second an hour ago. After the first
// scan, a loaded copy is recorded at that size, and then the time shifts by the case's seconds and
// the size may change. Shifts of 4 seconds either way keep the copy; shifts of 5 or more, or any
// size change, drop it.
TEST_F(BackupScanTest, ChangeRuleIsSizeAndTimeWithinFiveSeconds) {
  struct Case {
    int seconds;
    int size_change;
    bool changed;
  };
  const Case cases[] = {{0, 0, false}, {4, 0, false}, {-4, 0, false}, {5, 0, true},
                        {-5, 0, true}, {6, 0, true},  {0, 1, true}};
  const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    tree_.Write("f" + std::to_string(i), 10);
    // Flooring to whole seconds makes the later shifts exact, so a 4 second case cannot cross 5
    // seconds through a leftover fraction.
    SetTime("f" + std::to_string(i), std::chrono::floor<std::chrono::seconds>(base));
  }
  AddItem();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "f" + std::to_string(i);
    TBackupCopyLoadedReadHandle(tree_.Path(name), kHolderA, 10).Update();
    if (cases[i].size_change != 0) tree_.Write(name, 10 + cases[i].size_change);
    SetTime(name, std::chrono::floor<std::chrono::seconds>(base) + std::chrono::seconds(cases[i].seconds));
  }
  world_.Settle();
  BackUpNow();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto file = File("f" + std::to_string(i));
    ASSERT_TRUE(file);
    // A changed file is new to the model: it has no copies until sent again.
    EXPECT_EQ(file->TempCopyHash.Contains(kHolderA), !cases[i].changed)
        << cases[i].seconds << " s, size " << cases[i].size_change;
  }
  // Its holders keep their copies until the new version replaces them.
  EXPECT_TRUE(world_.hooks.Notices().empty());
}

// The files are 10, 20 and 5 bytes, 35 in all. Once the listing of "keep" fails, both of its files
// stay, and the totals still read 35 bytes and 3 files.
TEST_F(BackupScanTest, AListingThatFailsRemovesNothing) {
  tree_.Write("keep/a", 10);
  tree_.Write("keep/deep/b", 20);
  tree_.Write("top", 5);
  AddItem();
  TBackupCopyLoadedReadHandle(tree_.Path("keep/a"), kHolderA, 10).Update();
  world_.Settle();

  world_.disk.FailListing(tree_.Path("keep"));
  BackUpNow();
  EXPECT_TRUE(File("keep/a"));
  EXPECT_TRUE(File("keep/deep/b"));
  EXPECT_TRUE(world_.hooks.Notices().empty());
  EXPECT_EQ(Item().FolderSpace, 35);
  EXPECT_EQ(Item().FileCount, 3);

  // Nor does an item whose own folder cannot be listed.
  world_.disk.FailListing(tree_.Path());
  BackUpNow();
  EXPECT_TRUE(File("top"));
  EXPECT_EQ(Item().BackupPathStatus, "Normal");
  EXPECT_EQ(Item().FolderSpace, 35);
}

TEST_F(BackupScanTest, AChangedFileInUseKeepsItsCopiesUntilItCanBeRead) {
  tree_.Write("doc", 10);
  AddItem();
  TBackupCopyLoadedReadHandle(tree_.Path("doc"), kHolderA, 10).Update();
  world_.Settle();

  // The file grows to 30 bytes while in use. The scan keeps the recorded 10 bytes and A's copy
  // until a later scan can read it.
  tree_.Write("doc", 30);
  world_.disk.SetInUse(tree_.Path("doc"), true);
  BackUpNow();
  ASSERT_TRUE(File("doc"));
  EXPECT_EQ(File("doc")->FileSize, 10);
  EXPECT_TRUE(File("doc")->TempCopyHash.Contains(kHolderA));

  world_.disk.SetInUse(tree_.Path("doc"), false);
  BackUpNow();
  ASSERT_TRUE(File("doc"));
  EXPECT_EQ(File("doc")->FileSize, 30);
  EXPECT_FALSE(File("doc")->TempCopyHash.Contains(kHolderA));
  EXPECT_TRUE(world_.hooks.Notices().empty());
}

// A new file in use at the first scan gets no entry until a scan after it is freed.
TEST_F(BackupScanTest, ANewFileInUseWaitsForALaterScan) {
  tree_.Write("busy", 10);
  world_.disk.SetInUse(tree_.Path("busy"), true);
  AddItem();
  EXPECT_FALSE(File("busy"));
  world_.disk.SetInUse(tree_.Path("busy"), false);
  BackUpNow();
  EXPECT_TRUE(File("busy"));
}

// Deleting "gone", which had A's loaded copy, sends A one notice for it as a File.
// "becomes_folder" turns into a folder holding a 7 byte file, so its old file entry leaves and the
// totals become 1 file and 7 bytes.
TEST_F(BackupScanTest, DeletedFilesAndTypeSwitchesLeaveTheModel) {
  tree_.Write("gone", 10);
  tree_.Write("becomes_folder", 10);
  AddItem();
  TBackupCopyLoadedReadHandle(tree_.Path("gone"), kHolderA, 10).Update();
  world_.Settle();
  fs::remove(tree_.Path("gone"));
  fs::remove(tree_.Path("becomes_folder"));
  tree_.Write("becomes_folder/inner", 7);
  BackUpNow();
  EXPECT_FALSE(File("gone"));
  EXPECT_FALSE(File("becomes_folder"));
  EXPECT_TRUE(File("becomes_folder/inner"));
  const std::vector<backup_test::RecordingHooks::Notice> expected = {{kHolderA, tree_.Path("gone"), "File"}};
  EXPECT_EQ(world_.hooks.Notices(), expected);
  EXPECT_EQ(Item().FileCount, 1);
  EXPECT_EQ(Item().FolderSpace, 7);
}

TEST_F(BackupScanTest, AnUnmountedDriveIsMissingNotEmpty) {
  tree_.Write("a", 10);
  // Builds a "Driver" item by hand, bypassing the control, so that its mount state comes from the
  // fake disk.
  TBackupPathReadHandle drive(tree_.Path());
  drive.PathType = "Driver";
  drive.CopyCount = 1;
  drive.Update();
  world_.disk.SetMounted(tree_.Path(), true);
  BackUpNow();
  EXPECT_TRUE(File("a"));
  EXPECT_EQ(Item().BackupPathStatus, "Normal");

  world_.disk.SetMounted(tree_.Path(), false);
  fs::remove(tree_.Path("a"));  // the empty mount point
  // Unmounted and empty, the drive reads NotExist, and its file "a" stays in the model instead of
  // being removed.
  BackUpNow();
  EXPECT_EQ(Item().BackupPathStatus, "NotExist");
  EXPECT_TRUE(File("a"));
}

TEST_F(BackupScanTest, AnItemRemovedAndAddedAgainDuringItsScanIsScannedAgain) {
  tree_.Write("a", 10);
  ASSERT_TRUE(control_.AddBackupPath(tree_.Path()).Ok());
  world_.Settle();
  bool once = true;
  // During the first listing only, removes the item and adds it again, which interrupts the scan
  // already running.
  world_.disk.on_list = [&](const std::string&) {
    if (!once) return;
    once = false;
    ASSERT_TRUE(control_.RemoveBackupPath(tree_.Path()).Ok());
    ASSERT_TRUE(control_.AddBackupPath(tree_.Path()).Ok());
  };
  EXPECT_TRUE(world_.Scan().ScanNext());
  world_.Settle();
  // The stopped scan took only its own request away.
  const auto next = world_.Scan().getNextScanPathInfo();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->FullPath, tree_.Path());
  world_.disk.on_list = nullptr;
  world_.ScanAll();
  EXPECT_TRUE(File("a"));
}

// The Hold change blocks the model's queue, so the added item does not exist in the model yet. The
// scanner stays idle until the queue is released, then ScanAll scans the item and finds "a".
TEST_F(BackupScanTest, ANewItemsScanWaitsUntilTheModelHoldsTheItem) {
  tree_.Write("a", 10);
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
  ASSERT_TRUE(control_.AddBackupPath(tree_.Path()).Ok());
  // A scan now would find no item and do nothing.
  EXPECT_TRUE(world_.Scan().IsIdle());
  release.set_value();
  world_.ScanAll();
  EXPECT_EQ(Item().BackupPathStatus, "Normal");
  EXPECT_TRUE(File("a"));
}

}  // namespace
}  // namespace hw
