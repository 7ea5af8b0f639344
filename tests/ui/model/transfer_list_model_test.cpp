/*
 * Tests for TTransferListModel with its eight transfer roots, for the face commands that edit it
 * through TMyJobFace, and for the transfer speed thread. The model fixture adds every root from
 * TransferRootCaptions and reads roots back through Snapshot. The command fixture posts root and
 * row changes to a TMyJobFace whose queue runs each command at once against a TTransferListState.
 * Rows are keyed by TransferRowKey of computer and path: outside the error logs one key can hold
 * several rows, while an error log keeps one row per key.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/model/transfer_face_commands.h"
#include "ui/model/transfer_list_model.h"
#include "ui/model/transfer_speed_face_thread.h"

namespace hw {
namespace {

constexpr const char* kPcA = "00AABBCCDDEE";
constexpr const char* kPcB = "001122334455";

// Builds a row keyed by computer and path, the same key that RemoveRow and FindRow look up.
TTransferRow MakeRow(const std::string& pc, const std::string& path, std::int64_t size,
                     const std::string& type = "Backup") {
  TTransferRow row;
  row.Key = TransferRowKey(pc, path);
  row.LocationID = pc;
  row.FilePath = path;
  row.FileSize = size;
  row.FileType = type;
  return row;
}

class TransferListModelTest : public ::testing::Test {
 protected:
  TransferListModelTest() {
    for (const auto& root : TransferRootCaptions()) model.AddRoot(root.RootID, root.Caption);
  }
  // Finds one root's view in a snapshot, or returns an empty view when no root has that ID.
  TTransferRootView View(std::string_view root) const {
    for (auto& view : model.Snapshot(true)) {
      if (view.RootID == root) return view;
    }
    return {};
  }

  TTransferListModel model;
};

TEST_F(TransferListModelTest, EightRootsInOrderWithCaptionsAndClearButtons) {
  // The root ID is already taken, so this add is ignored and the caption stays.
  model.AddRoot("DownPend", "again");  // a second add changes nothing
  const auto views = model.Snapshot(false);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"DownPend", "Wait for downloading"}, {"UpPend", "Wait for uploading"}, {"DownLoading", "Downloading"},
      {"UpLoading", "Uploading"},           {"DownLoaded", "Downloaded"},     {"UpLoaded", "Uploaded"},
      {"DownError", "Download error log"},  {"UpError", "Upload error log"}};
  ASSERT_EQ(views.size(), expected.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    EXPECT_EQ(views[i].RootID, expected[i].first);
    EXPECT_EQ(views[i].Caption, expected[i].second);
    // Only the roots from index 4 on have a clear button, and with no rows none of them is
    // enabled.
    EXPECT_EQ(views[i].HasClear, i >= 4) << views[i].RootID;
    EXPECT_FALSE(views[i].ClearEnabled);
  }
}

TEST_F(TransferListModelTest, TotalsCountsAndClearFlagFollowAddsAndRemoves) {
  // The same steps run on a root with a clear button and on one without, so ClearEnabled is
  // compared with HasClear and not with true.
  for (std::string_view root : {TransferRootID::UpLoaded, TransferRootID::DownPend}) {
    model.AddRow(root, MakeRow(kPcA, "/a", 100));
    model.AddRow(root, MakeRow(kPcA, "/a", 50));  // same key: a second row outside the error logs
    model.AddRow(root, MakeRow(kPcB, "/b", 7));
    auto view = View(root);
    EXPECT_EQ(view.Count, 3u);
    // 100 + 50 + 7 = 157.
    EXPECT_EQ(view.TotalSize, 157);
    EXPECT_EQ(view.ClearEnabled, view.HasClear);

    EXPECT_TRUE(model.RemoveRow(root, TransferRowKey(kPcA, "/a")));
    EXPECT_EQ(View(root).TotalSize, 57) << "the oldest row of the key goes first";
    EXPECT_TRUE(model.RemoveRow(root, TransferRowKey(kPcA, "/a")));
    // Both rows of the key are gone, so a third remove returns false.
    EXPECT_FALSE(model.RemoveRow(root, TransferRowKey(kPcA, "/a")));
    EXPECT_EQ(View(root).ClearEnabled, view.HasClear) << "one row left";
    EXPECT_TRUE(model.RemoveRow(root, TransferRowKey(kPcB, "/b")));
    view = View(root);
    EXPECT_EQ(view.Count, 0u);
    EXPECT_EQ(view.TotalSize, 0);
    EXPECT_FALSE(view.ClearEnabled);
  }
  // AddRow returns false for a root that was never added.
  EXPECT_FALSE(model.AddRow("NoRoot", MakeRow(kPcA, "/a", 1)));
}

TEST_F(TransferListModelTest, ErrorLogKeepsOneRowPerKeyMovedToTheEnd) {
  model.AddRow(TransferRootID::UpError, MakeRow(kPcA, "/a", 10));
  model.AddRow(TransferRootID::UpError, MakeRow(kPcB, "/b", 20));
  TTransferRow again = MakeRow(kPcA, "/a", 30);
  again.Status = "Upload file has changed";
  // A second add for a key already in an error log replaces the row and moves it to the end; the
  // total is 20 + 30, not 10 + 20 + 30.
  model.AddRow(TransferRootID::UpError, again);
  const auto view = View(TransferRootID::UpError);
  ASSERT_EQ(view.Count, 2u);
  EXPECT_EQ(view.Rows[0].Key, TransferRowKey(kPcB, "/b"));
  EXPECT_EQ(view.Rows[1].Key, TransferRowKey(kPcA, "/a"));
  EXPECT_EQ(view.Rows[1].Status, "Upload file has changed");
  EXPECT_EQ(view.TotalSize, 50);
  // ClearRoot empties the log and resets both its total and its clear flag.
  model.ClearRoot(TransferRootID::UpError);
  EXPECT_EQ(View(TransferRootID::UpError).Count, 0u);
  EXPECT_FALSE(View(TransferRootID::UpError).ClearEnabled);
  EXPECT_EQ(View(TransferRootID::UpError).TotalSize, 0);
}

TEST_F(TransferListModelTest, RemovePcRowsMatchesTypeAndComputer) {
  model.AddRow(TransferRootID::UpPend, MakeRow(kPcA, "/1", 1, "Search"));
  model.AddRow(TransferRootID::UpPend, MakeRow(kPcA, "/2", 2, "Restore"));
  model.AddRow(TransferRootID::UpPend, MakeRow(kPcB, "/3", 4, "Search"));
  model.AddRow(TransferRootID::UpPend, MakeRow(kPcA, "/1", 8, "Search"));
  // The two kPcA Search rows match, while the Restore row and kPcB's row do not; 2 rows go and 2 +
  // 4 = 6 bytes stay.
  EXPECT_EQ(model.RemovePcRows(TransferRootID::UpPend, kPcA, "Search"), 2u);
  EXPECT_EQ(View(TransferRootID::UpPend).TotalSize, 6);
  EXPECT_EQ(model.FindRow(TransferRootID::UpPend, TransferRowKey(kPcA, "/1")), nullptr) << "index kept in step";
  // With an empty ID only the type must match, so kPcB's Search row goes and the Restore row is
  // left.
  EXPECT_EQ(model.RemovePcRows(TransferRootID::UpPend, "", "Search"), 1u) << "empty ID: every computer";
  EXPECT_EQ(View(TransferRootID::UpPend).Count, 1u);
}

// Removes every even row out of 100000 to check that count, total and order stay right after many
// removals from the middle.
TEST_F(TransferListModelTest, LongHistoryStaysConsistent) {
  constexpr int kRows = 100'000;
  for (int i = 0; i < kRows; ++i) model.AddRow(TransferRootID::UpLoaded, MakeRow(kPcA, "/f" + std::to_string(i), 3));
  for (int i = 0; i < kRows; i += 2) ASSERT_TRUE(model.RemoveRow(TransferRootID::UpLoaded, TransferRowKey(kPcA, "/f" + std::to_string(i))));
  const auto view = View(TransferRootID::UpLoaded);
  EXPECT_EQ(view.Count, static_cast<std::size_t>(kRows / 2));
  EXPECT_EQ(view.TotalSize, 3LL * kRows / 2);
  // The odd rows keep the order in which they were added, so /f1 is first and /f99999 is last.
  EXPECT_EQ(view.Rows.front().FilePath, "/f1");
  EXPECT_EQ(view.Rows.back().FilePath, "/f" + std::to_string(kRows - 1));
}

class TransferFaceCommandTest : public ::testing::Test {
 protected:
  // The queue runs each command on the spot, and the roots are added through commands, so the list
  // holds all eight before each test.
  TransferFaceCommandTest() : face(list, [](ChangePtr command) { command->Update(); }) {
    for (const auto& root : TransferRootCaptions()) {
      face.AddChange(std::make_unique<TVirTransferRootAddInfo>(std::string(root.RootID), std::string(root.Caption)));
    }
  }
  void AddRow(const std::string& root, const std::string& pc, const std::string& path) {
    TTransferRowInfo row;
    row.RootID = root;
    row.PcID = pc;
    row.FilePath = path;
    row.FileSize = 10;
    row.FileType = "Backup";
    row.FileStatus = "Waiting";
    face.AddChange(std::make_unique<TVirTransferChildAddInfo>(row));
  }
  // Returns 0 both for an unknown root and for an empty one.
  std::size_t Count(std::string_view root) {
    for (const auto& view : list.Snapshot(false)) {
      if (view.RootID == root) return view.Count;
    }
    return 0;
  }

  TTransferListState list;
  TMyJobFace face;
};

TEST_F(TransferFaceCommandTest, RemoveBeforeTheAddLeavesNoRow) {
  const std::string key = TransferRowKey(kPcA, "/a");
  // The remove comes before its row exists, so it is kept as a pending delete for that root and
  // key.
  face.AddChange(std::make_unique<TVirTransferChildRemoveInfo>("UpPend", key));
  AddRow("UpPend", kPcA, "/a");
  // The add meets the pending delete and is dropped, which also clears the pending entry.
  EXPECT_EQ(Count(TransferRootID::UpPend), 0u);
  EXPECT_EQ(face.DeletePendCount(), 0u);
  AddRow("UpPend", kPcA, "/a");
  EXPECT_EQ(Count(TransferRootID::UpPend), 1u) << "only the one add is dropped";
  AddRow("DownPend", kPcA, "/a");
  EXPECT_EQ(Count(TransferRootID::DownPend), 1u) << "the pending delete belongs to its root";
}

TEST_F(TransferFaceCommandTest, TidyingRemoveOfAMissingRowDoesNotSwallowALaterAdd) {
  // With false, a remove that finds no row stores no pending delete, so the later add goes in.
  face.AddChange(std::make_unique<TVirTransferChildRemoveInfo>("UpError", TransferRowKey(kPcA, "/a"), false));
  AddRow("UpError", kPcA, "/a");
  EXPECT_EQ(Count(TransferRootID::UpError), 1u);
}

TEST_F(TransferFaceCommandTest, ProgressUpdatesReachTheRowAndIgnoreMissingOnes) {
  AddRow("DownLoading", kPcA, "/a");
  const std::string key = TransferRowKey(kPcA, "/a");
  face.AddChange(std::make_unique<TVirTransferChildLoadingInfo>("DownLoading", key, 40, 2048, 3));
  // An update for a key with no row is ignored and creates no row.
  face.AddChange(std::make_unique<TVirTransferChildLoadingInfo>("DownLoading", TransferRowKey(kPcB, "/a"), 1, 1, 1));
  const TTransferRow row =
      list.read([&](const TTransferListModel& model) { return *model.FindRow(TransferRootID::DownLoading, key); });
  EXPECT_EQ(row.Percentage, 40);
  EXPECT_EQ(row.Speed, 2048);
  EXPECT_EQ(row.RemainSeconds, 3);
  EXPECT_EQ(Count(TransferRootID::DownLoading), 1u);
}

TEST_F(TransferFaceCommandTest, OfflineComputerLosesItsIncomingBackupAndOutgoingFetchRows) {
  // The handle is given only the ID, so the test points the global MyJobFace at this face for the
  // call and clears it afterwards, leaving no pointer to the fixture for later tests.
  MyJobFace = &face;
  AddRow("DownPend", kPcA, "/copy");
  AddRow("DownPend", kPcB, "/copy");
  // The fields are positional in TTransferRowInfo's order; the two rows differ only in path and
  // file type.
  TTransferRowInfo search{"UpPend", kPcA, "/s", "", 1, 0, "Search", "Waiting", false};
  TTransferRowInfo send{"UpPend", kPcA, "/t", "", 1, 0, "Transfer", "Waiting", false};
  face.AddChange(std::make_unique<TVirTransferChildAddInfo>(search));
  face.AddChange(std::make_unique<TVirTransferChildAddInfo>(send));
  TVirTransferPcOfflineHandle(kPcA).Update();
  MyJobFace = nullptr;
  // kPcA's DownPend row and its Search row go, while kPcB's row and kPcA's Transfer row stay.
  EXPECT_EQ(Count(TransferRootID::DownPend), 1u);
  EXPECT_EQ(Count(TransferRootID::UpPend), 1u) << "a file send waits on";
}

// Download adds 1024 + 512 = 1536 bytes, shown as 1.5 KB; the second Tick sees nothing added since
// the first and posts 0 B.
TEST(TransferSpeedFaceThreadTest, TickPostsTheSecondsBytesAndStartsAgainFromZero) {
  TTransferSpeedFaceThread speed;
  std::vector<std::pair<std::string, std::string>> posted;
  speed.SetPoster([&](const std::string& down, const std::string& up) { posted.emplace_back(down, up); });
  speed.AddDownloadSpeed(1024);
  speed.AddDownloadSpeed(512);
  speed.AddUploadSpeed(3 * 1024 * 1024);
  speed.Tick();
  speed.Tick();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].first, "1.5 KB / S");
  EXPECT_EQ(posted[0].second, "3 MB / S");
  EXPECT_EQ(posted[1].first, "0 B / S");
}

TEST(TransferSpeedFaceThreadTest, StopEndsAWaitingThread) {
  // With a one-hour period, Stop has to wake the waiting thread instead of waiting the hour out;
  // the second Stop checks that stopping twice is allowed.
  TTransferSpeedFaceThread speed(std::chrono::hours(1));
  speed.Start();
  speed.Stop();  // would hang for the period if the wait ignored the stop
  speed.Stop();
}

}  // namespace
}  // namespace hw
