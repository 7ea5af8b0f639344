/*
 * Tests for TNetworkViewHooks, which turn registry changes into updates of the shared
 * TNetworkViewState. That state holds the cloud status, network list, status bar and connection
 * panel models. The fixture records each change in the registry first and then calls the matching
 * hook; views are read only after Drain has run the registry's pending work. The face queue given
 * to the hooks runs every posted command at once, so results are visible without a UI thread. The
 * last test runs face commands directly against the state.
 */
#include "ui/model/network_view_hooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/registry/net_pc_change_infos.h"
#include "net/registry/registry_test_support.h"
#include "ui/model/network_face_commands.h"

namespace hw {
namespace {

using registry_test::Drain;
using ::testing::ElementsAre;

constexpr const char* kMine = "00AABBCCDD01";
constexpr const char* kBob = "00AABBCCDD02";
constexpr const char* kCarl = "00AABBCCDD03";

// The face queue is played by running each command as it is posted.
class NetworkViewHooksTest : public ::testing::Test {
 protected:
  // The lambda stands in for the face queue and runs each posted command on the spot.
  NetworkViewHooksTest() : hooks_(registry_, state_, [](ChangePtr command) { command->Update(); }) {}

  // The registry must hold the change before the hook reads it, so each helper makes the two calls
  // in this order.
  void Add(const std::string& id, const std::string& name) {
    registry_.AddChange(std::make_unique<TNetPcAddInfo>(id, name));
    hooks_.ViewPcAdd(id, name);
  }
  void Online(const std::string& id) {
    registry_.AddChange(std::make_unique<TNetPcOnlineInfo>(id));
    // Online passes an empty second argument to ViewPcOnline.
    hooks_.ViewPcOnline(id, "");
  }
  void Offline(const std::string& id) {
    registry_.AddChange(std::make_unique<TNetPcOfflineInfo>(id));
    hooks_.ViewPcOffline(id);
  }
  // Returns a copy of the models taken after Drain, so a test can keep it while the state moves
  // on.
  TNetworkViewModels Views() {
    Drain(registry_);
    return state_.get();
  }
  static std::vector<std::string> CloudOrder(const TNetworkViewModels& views) {
    std::vector<std::string> ids;
    for (const TCloudStatusNode& node : views.CloudStatus.getNodes()) ids.push_back(node.PcID);
    return ids;
  }

  // registry_ and state_ are declared before hooks_, which is built from them, so both exist
  // before it.
  TMyNetPcInfo registry_;
  TNetworkViewState state_{kMine};
  TNetworkViewHooks hooks_;
};

TEST_F(NetworkViewHooksTest, ViewsFollowTheRegistryThroughOnlineAndOffline) {
  Add(kMine, "ann");
  Add(kBob, "bob");
  Add(kCarl, "carl");
  Online(kMine);
  Online(kCarl);
  auto views = Views();
  // Carl is online and Bob is not, so Carl sits right under this computer.
  EXPECT_THAT(CloudOrder(views), ElementsAre(kMine, kCarl, kBob));
  EXPECT_EQ(views.NetworkList.Find(kCarl)->Icon, NetworkPcIcon::Online);
  EXPECT_EQ(views.NetworkList.Find(kBob)->Icon, NetworkPcIcon::Offline);
  EXPECT_EQ(views.NetworkList.Find(kMine)->ShowName, "ann (MyComputer)");

  Offline(kCarl);
  views = Views();
  // After going offline, Carl moves behind Bob and his node is no longer marked online.
  EXPECT_THAT(CloudOrder(views), ElementsAre(kMine, kBob, kCarl));
  EXPECT_FALSE(views.CloudStatus.getNodes()[2].IsOnline);
  EXPECT_EQ(views.NetworkList.Find(kCarl)->Icon, NetworkPcIcon::Offline);
}

TEST_F(NetworkViewHooksTest, ReportsUpdateTheCloudStatusAndItsTotals) {
  Add(kMine, "ann");
  Online(kMine);
  Add(kBob, "bob");
  Online(kBob);
  registry_.AddChange(std::make_unique<TNetPcCloudSpaceInfo>(kMine, 10, 100, 0));
  hooks_.ViewPcChanged(kMine);
  registry_.AddChange(std::make_unique<TNetPcCloudSpaceInfo>(kBob, 40, 300, 5));
  hooks_.ViewPcChanged(kBob);

  const auto totals = Views().CloudStatus.getTotals();
  EXPECT_EQ(totals.TotalSpace, 400);
  EXPECT_EQ(totals.UsedSpace, 50);
  // The total is 100+300=400 and used is 10+40=50, so 350 is available; this computer's unused
  // 100-10=90 is taken off, which leaves 260.
  EXPECT_EQ(totals.AvailableToMyBackups, 350 - 90);
}

// Bob was never passed to ViewPcAdd, so a report about him reaches only the cloud status; the call
// with an empty ID adds no node.
TEST_F(NetworkViewHooksTest, ReportAboutAComputerNotMetLeavesTheNetworkListAlone) {
  registry_.AddChange(std::make_unique<TNetPcAddInfo>(kBob, "bob"));
  hooks_.ViewPcChanged(kBob);
  hooks_.ViewPcChanged("");
  const auto views = Views();
  EXPECT_EQ(views.NetworkList.Find(kBob), nullptr);
  EXPECT_THAT(CloudOrder(views), ElementsAre(kBob));
}

// RefreshAll builds the views from every computer the registry holds, and this computer goes first
// even though it was added second.
TEST_F(NetworkViewHooksTest, RefreshAllShowsWhatTheStateFileLoaded) {
  registry_.AddChange(std::make_unique<TNetPcAddInfo>(kBob, "bob"));
  registry_.AddChange(std::make_unique<TNetPcAddInfo>(kMine, "ann"));
  hooks_.RefreshAll();
  const auto views = Views();
  EXPECT_THAT(CloudOrder(views), ElementsAre(kMine, kBob));
  EXPECT_NE(views.NetworkList.Find(kBob), nullptr);
}

TEST_F(NetworkViewHooksTest, CycleCommandsDriveListStatusBarAndPanel) {
  Add(kMine, "ann");
  Add(kBob, "bob");
  Online(kBob);
  Views();
  // Each face command is built on the state and run by its own Update, without the queue.
  TNetworkLvServerInfo(state_, kBob).Update();
  EXPECT_EQ(state_.get().NetworkList.Find(kBob)->Icon, NetworkPcIcon::Master);
  EXPECT_TRUE(state_.get().CloudStatus.getNodes()[1].IsServer);

  // The server going offline removes Bob's row, which shows no transfer counts, and marks his
  // cloud node offline.
  TNetworkServerOfflineFace(state_).Update();
  TSbMyStatusNotConnInfo(state_).Update();
  // After NotConn, two Conning steps give one dot, because leaving another state restarts the
  // dots.
  TSbMyStatusConningInfo(state_).Update();
  TSbMyStatusConningInfo(state_).Update();
  TPlNetworkConnShowInfo(state_).Update();
  // 61 seconds is shown as 01:01.
  TPlNetworkConnRemainInfo(state_, 61).Update();
  auto views = state_.get();
  EXPECT_EQ(views.NetworkList.Find(kBob), nullptr);
  EXPECT_FALSE(views.CloudStatus.getNodes()[1].IsOnline);
  EXPECT_EQ(views.StatusBar.getText(), "Connecting.");
  EXPECT_TRUE(views.ConnPanel.IsVisible());
  EXPECT_EQ(views.ConnPanel.getText(), "It will connect after 01:01 mins.");

  TSbMyStatusConnInfo(state_).Update();
  TPlNetworkConnHideInfo(state_).Update();
  views = state_.get();
  EXPECT_EQ(views.StatusBar.getText(), "Connected");
  EXPECT_FALSE(views.ConnPanel.IsVisible());
}

}  // namespace
}  // namespace hw
