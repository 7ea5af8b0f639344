/*
 * Tests for TNetworkListModel, the rows of the network list view keyed by computer ID. AddPc
 * creates rows, and so does AddTransfer for an ID not yet listed; SetIcon, ServerOffline and the
 * transfer counters change them. Each row has an up counter and a down counter. A counter's text
 * stays blank until a transfer is seen, and HideIdleCounts blanks it again once it has sat at zero
 * for more than a second. The tests pass explicit time points, so the timing is checked without
 * waiting.
 */
#include "ui/model/network_list_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hw {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kMine = "00AABBCCDD01";
constexpr const char* kBob = "00AABBCCDD02";
constexpr const char* kCarl = "00AABBCCDD03";

// Collects the row IDs in list order.
std::vector<std::string> Ids(const TNetworkListModel& list) {
  std::vector<std::string> ids;
  for (const TNetworkLvRow& row : list.getRows()) ids.push_back(row.PcID);
  return ids;
}

TEST(NetworkListModelTest, RowsAreAddedOnceWithTheirIcons) {
  TNetworkListModel list(kMine);
  list.AddPc(kMine, "ann");
  list.AddPc(kBob, "bob");
  // A second AddPc with the same ID renames the row instead of adding another one.
  list.AddPc(kBob, "bobby");
  list.SetIcon(kBob, NetworkPcIcon::Master);
  list.SetIcon(kCarl, NetworkPcIcon::Online);  // not met: nothing

  EXPECT_THAT(Ids(list), ::testing::ElementsAre(kMine, kBob));
  // ann is kMine, so her row is marked; a row starts with the Offline icon until SetIcon is
  // called.
  EXPECT_EQ(list.Find(kMine)->ShowName, "ann (MyComputer)");
  EXPECT_EQ(getNetworkPcIconStr(list.Find(kMine)->Icon), "Offline");
  EXPECT_EQ(list.Find(kBob)->ShowName, "bobby");
  EXPECT_EQ(getNetworkPcIconStr(list.Find(kBob)->Icon), "Master");
}

// Of the four online rows, kBob has a transfer running and kCarl has one that ended but still
// shows "0". The fourth row never showed a count, so ServerOffline drops it, while this computer's
// row stays.
TEST(NetworkListModelTest, NewCycleKeepsThisComputerAndRowsWithCountsShown) {
  const Clock::time_point t0{};
  TNetworkListModel list(kMine);
  for (const char* id : {kMine, kBob, kCarl, "00AABBCCDD04"}) {
    list.AddPc(id, id);
    list.SetIcon(id, NetworkPcIcon::Online);
  }
  list.AddTransfer(kBob, TransferSide::Up, +1, t0);  // running
  list.AddTransfer(kCarl, TransferSide::Down, +1, t0);
  list.AddTransfer(kCarl, TransferSide::Down, -1, t0);  // ended, "0" still shown

  list.ServerOffline();
  EXPECT_THAT(Ids(list), ::testing::ElementsAre(kMine, kBob, kCarl));
  // Every row that is kept is also set back to Offline.
  for (const TNetworkLvRow& row : list.getRows()) EXPECT_EQ(row.Icon, NetworkPcIcon::Offline) << row.PcID;
}

TEST(NetworkListModelTest, CountsNeverGoNegativeAndZeroIsBlankedAfterASecond) {
  const Clock::time_point t0{};
  TNetworkListModel list(kMine);
  list.AddPc(kBob, "bob");
  EXPECT_EQ(list.Find(kBob)->UpCount.getText(), "");

  list.AddTransfer(kBob, TransferSide::Up, +1, t0);
  list.AddTransfer(kBob, TransferSide::Up, +1, t0);
  EXPECT_EQ(list.Find(kBob)->UpCount.getText(), "2");
  EXPECT_EQ(list.Find(kBob)->DownCount.getText(), "");
  list.AddTransfer(kBob, TransferSide::Up, -1, t0);
  list.AddTransfer(kBob, TransferSide::Up, -1, t0);
  // The extra end is clamped, so the text stays "0" instead of going below zero.
  list.AddTransfer(kBob, TransferSide::Up, -1, t0);  // one end too many
  EXPECT_EQ(list.Find(kBob)->UpCount.getText(), "0");

  // At exactly 1000 ms after the last change, the zero is kept and the call returns true, since a
  // count is still waiting. One millisecond later the text is blanked, nothing is left to hide,
  // and the call returns false.
  EXPECT_TRUE(list.HideIdleCounts(t0 + milliseconds(1000)));
  EXPECT_EQ(list.Find(kBob)->UpCount.getText(), "0");
  EXPECT_FALSE(list.HideIdleCounts(t0 + milliseconds(1001)));
  EXPECT_EQ(list.Find(kBob)->UpCount.getText(), "");

  // A new transfer in between keeps the count until it has been idle again.
  list.AddTransfer(kBob, TransferSide::Down, +1, t0);
  // Idle time is measured from this last change at 900 ms, so at 1500 ms only 600 ms have passed
  // and the "0" stays.
  list.AddTransfer(kBob, TransferSide::Down, -1, t0 + milliseconds(900));
  EXPECT_TRUE(list.HideIdleCounts(t0 + milliseconds(1500)));
  EXPECT_EQ(list.Find(kBob)->DownCount.getText(), "0");
}

// A transfer can arrive before its computer is listed; the row is then made with the ID as its
// name.
TEST(NetworkListModelTest, TransferForAComputerNotListedShowsItUnderItsId) {
  TNetworkListModel list(kMine);
  list.AddTransfer(kCarl, TransferSide::Down, +1, Clock::time_point{});
  ASSERT_NE(list.Find(kCarl), nullptr);
  EXPECT_EQ(list.Find(kCarl)->ShowName, kCarl);
  EXPECT_EQ(list.Find(kCarl)->DownCount.getText(), "1");
}

}  // namespace
}  // namespace hw
