/*
 * Tests for TCloudStatusModel, the list of computers behind the cloud status view, and for the
 * free functions that turn its space totals into value rows, a chart title and chart slices. Each
 * test builds a model for kMine, feeds it summaries made by Pc through SetPc, PcOnline, PcOffline,
 * SetHasMyBackup, SetShowType or AllOffline, and reads getNodes, getVisibleNodes or getTotals
 * back. The node order is the main rule under test: this computer on top, online computers next
 * with the latest to come online first, and offline computers last.
 */
#include "ui/model/cloud_status_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hw {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// The IDs differ only in their last two characters, which Pc uses to build each computer's name.
constexpr const char* kMine = "00AABBCCDD01";
constexpr const char* kBob = "00AABBCCDD02";
constexpr const char* kCarl = "00AABBCCDD03";
constexpr const char* kDora = "00AABBCCDD04";

// Builds a summary whose name is "name-" plus the ID from index 10, so kBob gives "name-02"; by
// default the computer is offline and has no space.
TNetPcSummary Pc(const std::string& id, bool online = false, std::int64_t used = 0, std::int64_t total = 0) {
  TNetPcSummary pc;
  pc.PcID = id;
  pc.PcName = "name-" + id.substr(10);
  pc.IsOnline = online;
  pc.UsedSpace = used;
  pc.TotalSpace = total;
  return pc;
}

// Reads the node order as IDs so that a whole order can be matched in one expectation.
std::vector<std::string> Order(const TCloudStatusModel& model) {
  std::vector<std::string> ids;
  for (const TCloudStatusNode& node : model.getNodes()) ids.push_back(node.PcID);
  return ids;
}

TEST(CloudStatusModelTest, ThisComputerFirstOnlineRightAfterItOfflineAtTheEnd) {
  TCloudStatusModel model(kMine);
  model.SetPc(Pc(kBob));
  model.SetPc(Pc(kCarl));
  model.SetPc(Pc(kMine));  // known last, shown first
  model.SetPc(Pc(kDora));
  // While no computer is online, the others keep the order in which they were reported.
  EXPECT_THAT(Order(model), ElementsAre(kMine, kBob, kCarl, kDora));

  // Dora comes online and moves up to sit right under this computer, ahead of Bob and Carl, which
  // are still offline.
  model.PcOnline(Pc(kDora, true));
  EXPECT_THAT(Order(model), ElementsAre(kMine, kDora, kBob, kCarl));
  // The latest computer to come online goes first among the online ones, so Carl lands above Dora.
  model.PcOnline(Pc(kCarl, true));
  EXPECT_THAT(Order(model), ElementsAre(kMine, kCarl, kDora, kBob));
  // Going offline sends Carl to the end, behind Bob, not back to his old place.
  model.PcOffline(Pc(kCarl));
  EXPECT_THAT(Order(model), ElementsAre(kMine, kDora, kBob, kCarl));

  // This computer itself never leaves the top.
  model.PcOnline(Pc(kMine, true));
  model.PcOffline(Pc(kMine));
  EXPECT_THAT(Order(model), ElementsAre(kMine, kDora, kBob, kCarl));
  // A report keeps the place.
  model.SetPc(Pc(kBob, false, 5, 10));
  EXPECT_THAT(Order(model), ElementsAre(kMine, kDora, kBob, kCarl));
}

// Carl comes online while this computer has no node yet, so he takes the top; when kMine's own
// report arrives, it still goes above him.
TEST(CloudStatusModelTest, ComingOnlineBeforeThisComputerIsKnownGoesToTheTop) {
  TCloudStatusModel model(kMine);
  model.SetPc(Pc(kBob));
  model.PcOnline(Pc(kCarl, true));
  EXPECT_THAT(Order(model), ElementsAre(kCarl, kBob));
  model.SetPc(Pc(kMine));
  EXPECT_THAT(Order(model), ElementsAre(kMine, kCarl, kBob));
}

// The second SetPc with the same snapshot checks that a later report refreshes the node's fields
// but keeps the backup mark set in between.
TEST(CloudStatusModelTest, NodeShowsTheSnapshotAndKeepsItsBackupMark) {
  TCloudStatusModel model(kMine);
  TNetPcSummary bob = Pc(kBob, true, 100, 400);
  bob.Ip = "192.168.1.5";
  bob.Port = "9595";
  bob.IsReach = true;
  bob.IsServer = true;
  bob.BackupSpace = 77;
  model.SetPc(bob);
  model.SetPc(Pc(kMine));
  model.SetHasMyBackup(kBob, true);
  model.SetPc(bob);  // a later report

  const TCloudStatusNode& node = model.getNodes()[1];
  EXPECT_EQ(node.ShowName, "name-02");
  // Only the node whose ID matches the model's own gets the "(MyComputer)" suffix, even though it
  // was reported after Bob.
  EXPECT_EQ(model.getNodes()[0].ShowName, "name-01 (MyComputer)");
  // Location joins the address and the port with " : ".
  EXPECT_EQ(node.Location, "192.168.1.5 : 9595");
  EXPECT_EQ(node.ReachStr, "Reach");
  EXPECT_TRUE(node.IsOnline);
  EXPECT_TRUE(node.IsServer);
  EXPECT_EQ(node.BackupSpace, 77);
  EXPECT_TRUE(node.HasMyBackup);

  // AllOffline clears both the online flag and the server flag but leaves the backup mark, which
  // comes from SetHasMyBackup and not from a report.
  model.AllOffline();
  EXPECT_FALSE(model.getNodes()[1].IsOnline);
  EXPECT_FALSE(model.getNodes()[1].IsServer);
  EXPECT_TRUE(model.getNodes()[1].HasMyBackup);
}

// Online and offline computers alternate, and the backup marks go on one offline and one online
// computer, so each filter keeps a different set; the node order stays fixed, so the visible IDs
// are matched in order.
TEST(CloudStatusModelTest, FilterKeepsTheChosenNodes) {
  TCloudStatusModel model(kMine);
  model.SetPc(Pc(kMine, true));
  model.SetPc(Pc(kBob, false));
  model.SetPc(Pc(kCarl, true));
  model.SetPc(Pc(kDora, false));
  model.SetHasMyBackup(kBob, true);
  model.SetHasMyBackup(kCarl, true);

  struct Case {
    const char* word;
    std::vector<std::string> visible;
  };
  const Case cases[] = {
      {"All", {kMine, kBob, kCarl, kDora}},
      {"Online", {kMine, kCarl}},
      {"MyBackup", {kBob, kCarl}},
      {"OnlineAndMyBackup", {kMine, kBob, kCarl}},
  };
  for (const Case& c : cases) {
    // An unknown word yields an empty optional, so the assert ends the case before the
    // dereference.
    const auto type = ReadCloudShowType(c.word);
    ASSERT_TRUE(type) << c.word;
    // Each word must round-trip through getCloudShowTypeStr.
    EXPECT_EQ(getCloudShowTypeStr(*type), c.word);
    model.SetShowType(*type);
    std::vector<std::string> visible;
    for (const TCloudStatusNode& node : model.getVisibleNodes()) visible.push_back(node.PcID);
    EXPECT_EQ(visible, c.visible) << c.word;
  }
  // Word lookup is case-sensitive: "online" does not match "Online".
  EXPECT_FALSE(ReadCloudShowType("online"));
  EXPECT_EQ(getCloudShowTypeCaption(CloudShowType::OnlineAndMyBackup), "Online and My Backup");
  // A model built without an ID starts on the Online filter.
  EXPECT_EQ(TCloudStatusModel().getShowType(), CloudShowType::Online);
}

// Totals hold, in order: total, used, available, this computer's unused share, and what is
// available to my backups; offline computers add nothing.
TEST(CloudStatusModelTest, TotalsCountOnlineComputersOnly) {
  struct Case {
    const char* what;
    std::vector<TNetPcSummary> pcs;
    TCloudSpaceTotals expected;
  };
  // With kMine 30/100 and kBob 50/200 online, the totals are 300, 80, 300-80=220, 100-30=70 and
  // 220-70=150. When used exceeds total (450 against 300), available is floored at 0. With kMine
  // 0/100 and kBob 250/200, available is 50 and this computer's unused share is 100, so 50-100 is
  // shown as 0.
  const Case cases[] = {
      {"nobody online", {Pc(kMine, false, 10, 100), Pc(kBob, false, 10, 100)}, {0, 0, 0, 0, 0}},
      {"offline computers left out",
       {Pc(kMine, true, 30, 100), Pc(kBob, true, 50, 200), Pc(kCarl, false, 1, 1000)},
       {300, 80, 220, 70, 150}},
      // Without this computer in the total its unused share is not taken off again.
      {"this computer offline", {Pc(kMine, false, 30, 100), Pc(kBob, true, 50, 200)}, {200, 50, 150, 0, 150}},
      {"used beyond offered", {Pc(kMine, true, 150, 100), Pc(kBob, true, 300, 200)}, {300, 450, 0, 0, 0}},
      {"only mine unused", {Pc(kMine, true, 0, 100), Pc(kBob, true, 180, 200)}, {300, 180, 120, 100, 20}},
      {"mine larger than available", {Pc(kMine, true, 0, 100), Pc(kBob, true, 250, 200)}, {300, 250, 50, 100, 0}},
  };
  // Each case gets a fresh model, so no report leaks from one case into the next.
  for (const Case& c : cases) {
    TCloudStatusModel model(kMine);
    for (const TNetPcSummary& pc : c.pcs) model.SetPc(pc);
    EXPECT_EQ(model.getTotals(), c.expected) << c.what;
  }
}

// The sizes are exact powers of 1024: exactly 1 MB is expected as "1024 KB", while 3 MB and 1.5 MB
// are expected in MB. The rows leave out this computer's unused share, which the chart shows as a
// slice.
TEST(CloudStatusModelTest, TotalsAreShownAsValueListAndChart) {
  const TCloudSpaceTotals totals{3 * 1024 * 1024, 1024 * 1024, 2 * 1024 * 1024, 512 * 1024, 1536 * 1024};
  EXPECT_THAT(getCloudTotalsRows(totals),
              ElementsAre(Pair("Total Cloud Space", "3 MB"), Pair("Used Cloud Space", "1024 KB"),
                          Pair("Available Cloud Space", "2 MB"),
                          Pair("Cloud Space Available to My Backups", "1.5 MB")));
  EXPECT_EQ(getCloudChartTitle(totals), "Total Cloud Space: 3 MB");
  // The three slices are the used space, this computer's unused share and what remains for my
  // backups: 1024 + 512 + 1536 KB add up to the 3 MB total.
  EXPECT_THAT(getCloudChartSlices(totals),
              ElementsAre(Pair("Used Cloud Space", 1024 * 1024), Pair("My Shared Space (Not Used)", 512 * 1024),
                          Pair("Cloud Space Available to My Backups", 1536 * 1024)));
}

}  // namespace
}  // namespace hw
