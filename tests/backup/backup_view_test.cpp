/*
 * Checks the backup view model and its helpers without running any of the area's threads. Tree
 * rows grow and roll sizes up from files, and the file list follows the selected folder. Status,
 * board and priority texts come from plain functions, and the board and progress panels follow
 * their show and hide rules. The board test binds the process-wide board pointer and the progress
 * test sets the process-wide copy-completed flag, and each restores that state before it ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "backup/backup_board_info.h"
#include "backup/backup_hide_threads.h"
#include "backup/backup_view_model.h"
#include "backup/backup_view_texts.h"

namespace hw {
namespace {

TEST(BackupTreeView, FolderRowsGrowFromTheNearestExistingAncestorOnly) {
  TBackupViewModel view;
  view.TvAddChild("/d/a/b");  // no item row: nothing
  EXPECT_FALSE(view.Row("/d/a/b"));
  EXPECT_TRUE(view.TvAddRoot("/d", 4, "Empty directory", false, 2));
  view.TvAddChild("/d/a");
  // Only /d/a exists here, so this call first creates the missing /d/a/b row and then /d/a/b/c.
  // Each new row takes the root's status and shows its own last name segment as text.
  view.TvAddChild("/d/a/b/c");
  ASSERT_TRUE(view.Row("/d/a/b"));
  ASSERT_TRUE(view.Row("/d/a/b/c"));
  EXPECT_EQ(view.Row("/d/a/b/c")->Data.Status, "Empty directory");
  EXPECT_EQ(view.Row("/d/a/b/c")->PathText, "c");
  // Each row lists only its direct children, so /d/a/b/c hangs under /d/a/b and not under /d/a.
  EXPECT_EQ(view.Row("/d/a")->ChildPaths, std::vector<std::string>{"/d/a/b"});
}

TEST(BackupTreeView, UpwardWalksFloorAtZeroAndStartAtAFilesFolder) {
  TBackupViewModel view;
  view.TvAddRoot("/d", 4, "Empty directory", false, 1);
  view.TvAddChild("/d/a");
  view.TvAddFile("/d/a/x", 50);
  view.TvAddFile("/d/a/y", 50);
  // Each file's size is added to its folder and to every ancestor up to the root: 50 + 50 = 100 at
  // /d.
  EXPECT_EQ(view.Row("/d")->Data.ItemSize, 100);
  // The walk starts at /d/a, the folder of the named file, even though no row exists for that
  // file. It takes away more than is there: 2 files and 100 bytes minus 3 files and 300 bytes
  // floor at 0 instead of going negative, and /d floors the same way.
  view.TvRemoveFile("/d/a/z", 300, 3);
  EXPECT_EQ(view.Row("/d/a")->Data.FileCount, 0);
  EXPECT_EQ(view.Row("/d/a")->Data.ItemSize, 0);
  view.TvAddFile("/elsewhere/x", 5);  // no row at all: nothing
  EXPECT_EQ(view.Row("/d")->Data.FileCount, 0);
}

TEST(BackupTreeView, StatusColumnShowsTheCompletedShareOfAPartialItem) {
  struct Case {
    std::int64_t completed;
    const char* status;
    const char* text;
  };
  // The share is completed over size times copy count: 524288 / (1048576 × 2) = 25 %. A share of
  // 0, or one that reaches the whole 2097152, shows the bare status, and any status other than
  // partial is shown as it is.
  const Case cases[] = {{512 * 1024, "Partially completed", "25 % Completed"},
                        {0, "Partially completed", "Partially completed"},
                        {2 * 1024 * 1024, "Partially completed", "Partially completed"},
                        {512 * 1024, "Completed", "Completed"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TreeStatusText(c.status, c.completed, 1024 * 1024, 2), c.text);
  }
  // These are the status column's sort keys. A partial item with a 25 % share gives 425 and one
  // with no share gives 500, just below Completed at 501. Any partial item sorts above
  // Incompleted.
  EXPECT_EQ(VstBackupItemUtil::getNodeStatusInt("Partially completed", 25), 425);
  EXPECT_EQ(VstBackupItemUtil::getNodeStatusInt("Partially completed", 0), 500);
  EXPECT_LT(VstBackupItemUtil::getNodeStatusInt("Incompleted", 0),
            VstBackupItemUtil::getNodeStatusInt("Partially completed", 1));
  EXPECT_EQ(VstBackupItemUtil::getNodeStatusInt("Completed", 0), 501);
}

TEST(BackupFileListView, OnlyTheSelectedFolderIsListed) {
  TBackupViewModel view;
  view.SelectRow("/d/a");
  // The selection is /d/a, so a listing of /d/b is ignored and the list stays empty.
  view.LvReadFolder("/d/b", {{"/d/b/x", false, 1, {}, "0", "Incompleted", "Incompleted"}});
  EXPECT_TRUE(view.ListRows().empty());
  view.LvReadFolder("/d/a", {{"/d/a/x", false, 1, {}, "0", "Incompleted", "Incompleted"}});
  ASSERT_EQ(view.ListRows().size(), 1u);
  // A row for a folder no longer listed is dropped; a known row is replaced.
  view.LvAdd({"/d/b/late", false, 1, {}, "0", "Incompleted", "Incompleted"});
  view.LvAdd({"/d/a/x", false, 9, {}, "0", "Incompleted", "Incompleted"});
  ASSERT_EQ(view.ListRows().size(), 1u);
  EXPECT_EQ(view.ListRows()[0].FileSize, 9);
  // The path must start with the selected folder followed by a separator, so /d/ab/x is not inside
  // /d/a.
  EXPECT_TRUE(view.IsSelectedChild("/d/a/x"));
  EXPECT_FALSE(view.IsSelectedChild("/d/ab/x"));
}

// Workers test the selection while the face thread changes it.
TEST(BackupFileListView, TheSelectedFolderCanBeTestedFromOtherThreads) {
  TBackupViewModel view;
  std::atomic<bool> done{false};
  std::thread face([&] {
    // The selection alternates between a short path and a 200-character one. The last i, 19999, is
    // odd, so the long path is the one checked below.
    for (int i = 0; i < 20000; ++i) view.SelectRow(i % 2 == 0 ? "/short" : std::string(200, 'l'));
    done = true;
  });
  int hits = 0;
  while (!done) hits += view.IsSelectedChild("/short/x") ? 1 : 0;
  face.join();
  // Any hit count passes; what the test needs is that both threads finish and the final selection
  // is whole.
  EXPECT_GE(hits, 0);
  EXPECT_EQ(view.SelectedPath(), std::string(200, 'l'));
}

TEST(BackupBoardText, EntriesAndTheNotEnoughNotice) {
  const std::string not_enough =
      "No enough computers or storage space to backup all your files and folders. Please check the Cloud Status.";
  // The first argument adds the not-enough notice. With no entries and no notice the text is
  // empty, and when both are present the notice comes first, followed by a line break.
  EXPECT_EQ(BuildBackupBoardText(false, {}, {}), "");
  EXPECT_EQ(BuildBackupBoardText(true, {}, {}), "  " + not_enough);
  EXPECT_EQ(BuildBackupBoardText(false, {{"Refreshing", "/d", 40}}, {{"Loading", "", 7}}),
            "  Backup Item /d Refreshing 40 Files.        Cloud Initializing 7 Files.");
  EXPECT_EQ(BuildBackupBoardText(true, {{"Analyzing", "/d", 1}}, {}),
            "  " + not_enough + "\r\n  Backup Item /d Analyzing 1 Files.");
}

TEST(BackupBoardText, OneEntryPerStatusTypeAndTheLaterPathWins) {
  TMyBackupBoardInfo board(false);
  // MyBackupBoardInfo does not point at this local board yet, so these updates do not reach it.
  TBackupItemStatusAddInfo("Analyzing", "/first").Update();
  TBackupItemStatusAddInfo("Analyzing", "/second").Update();
  TBackupItemStatusFileCountInfo("Analyzing", 3).Update();
  // Unbound commands run against the process's board.
  EXPECT_EQ(board.BoardText(), "");
  MyBackupBoardInfo = &board;
  TBackupItemStatusAddInfo("Analyzing", "/first").Update();
  TBackupItemStatusAddInfo("Analyzing", "/second").Update();
  TBackupItemStatusFileCountInfo("Analyzing", 3).Update();
  // The second path for the same status replaces the first, and the file count joins that same
  // entry.
  EXPECT_EQ(board.BoardText(), "  Backup Item /second Analyzing 3 Files.");
  TBackupItemStatusRemoveInfo("Analyzing").Update();
  EXPECT_EQ(board.BoardText(), "");
  // Unbinding keeps later tests from reaching this board after it goes out of scope.
  MyBackupBoardInfo = nullptr;
}

TEST(BackupPanels, TheBoardLingersAndANewTextCancelsItsHiding) {
  TBackupViewModel view;
  EXPECT_FALSE(view.BoardShow("  busy"));
  EXPECT_TRUE(view.BoardVisible());
  // Clearing the text does not hide the board at once. It returns the text that was showing, which
  // is later passed to BoardHide when the delay ends.
  const auto linger = view.BoardShow("");
  ASSERT_TRUE(linger);
  EXPECT_EQ(*linger, "  busy");
  EXPECT_TRUE(view.BoardVisible());
  view.BoardShow("  busy again");
  view.BoardHide(*linger);  // the delay ends, but the text changed meanwhile
  EXPECT_TRUE(view.BoardVisible());
  view.BoardHide("  busy again");
  EXPECT_FALSE(view.BoardVisible());

  auto now = std::chrono::steady_clock::time_point{};
  std::vector<std::string> fired;
  // The clock is the callable that returns now, so each Tick compares the test's own time point
  // with the last Reset.
  TBackupLingerThread linger_thread([&](const std::string& text) { fired.push_back(text); }, [&] { return now; },
                                    false);
  linger_thread.Reset("a");
  now += std::chrono::milliseconds(1900);
  EXPECT_FALSE(linger_thread.Tick(now));
  // Reset restarts the delay. At 1900 ms after it nothing fires; at 2000 ms the hide for the
  // latest text, b, fires once, and a later tick fires nothing more.
  linger_thread.Reset("b");
  now += std::chrono::milliseconds(1900);
  EXPECT_FALSE(linger_thread.Tick(now));
  now += std::chrono::milliseconds(100);
  EXPECT_TRUE(linger_thread.Tick(now));
  EXPECT_FALSE(linger_thread.Tick(now + std::chrono::seconds(10)));
  EXPECT_EQ(fired, std::vector<std::string>{"b"});
}

TEST(BackupPanels, ProgressStaysHiddenUntilAFirstCopyCompletes) {
  TBackupViewModel view;
  IsBackupCopyCompletedThisRun = false;
  // Before any copy completes this run, a refresh leaves the bar hidden and returns false, but the
  // 10 completed bytes are kept, so the add below gives 10 + 15 = 25.
  EXPECT_FALSE(view.PgRefresh(10, 100));
  EXPECT_FALSE(view.Progress().Visible);
  IsBackupCopyCompletedThisRun = true;
  EXPECT_TRUE(view.PgAddCompleted(15));
  EXPECT_TRUE(view.Progress().Visible);
  EXPECT_EQ(view.Progress().CompletedSize, 25);
  EXPECT_TRUE(view.PgAddCompleted(500));
  EXPECT_EQ(view.Progress().CompletedSize, 100);  // capped at the total
  // Removing more than has been completed floors the value at 0.
  EXPECT_TRUE(view.PgRemoveCompleted(1000));
  EXPECT_EQ(view.Progress().CompletedSize, 0);
  // The flag is process-wide, so it is cleared for later tests.
  IsBackupCopyCompletedThisRun = false;
}

TEST(BackupDestinationsView, SortedByPriorityKeepingEqualOnesInOrder) {
  std::vector<TBackupPriorityInfo> rows = {
      {"1", "n1", 0, "Normal", true}, {"2", "n2", 0, "Alway", true}, {"3", "n3", 0, "Nerver", true},
      {"4", "n4", 0, "Normal", true}, {"5", "n5", 0, "High", true},
  };
  // The order is Alway, High, Normal, Normal, Nerver. The two Normal rows keep 1 before 4, giving
  // 25143.
  SortByPriority(rows);
  std::string order;
  for (const auto& row : rows) order += row.PcID;
  EXPECT_EQ(order, "25143");
  EXPECT_EQ(LvBackupPriorityUtil::getPriorityIcon("Alway"), 2);
  EXPECT_EQ(LvBackupPriorityUtil::getPriorityIcon("Nerver"), 6);
}

}  // namespace
}  // namespace hw
