/*
 * Tests the registry's direct read methods, which answer from the stored records. Each test posts
 * changes with AddChange and calls Drain before reading, so each read sees every earlier post.
 * Reads about a PC the registry doesn't know give neutral answers.
 */
#include "net/registry/my_net_pc_info.h"

#include <memory>

#include <gtest/gtest.h>

#include "net/identity/pc_info.h"
#include "net/registry/net_pc_change_infos.h"
#include "registry_test_support.h"

namespace hw {
namespace {

using registry_test::Drain;

constexpr const char* kAnn = "00AABBCCDDEE";
constexpr const char* kBob = "001122334455";
constexpr const char* kUnknown = "00FFFFFFFFFF";

class MyNetPcInfoTest : public ::testing::Test {
 protected:
  template <class Command, class... Args>
  void Post(Args&&... args) {
    registry.AddChange(std::make_unique<Command>(std::forward<Args>(args)...));
  }

  TMyNetPcInfo registry;
};

TEST_F(MyNetPcInfoTest, DirectReadsOfAnUnknownComputerGiveNeutralAnswers) {
  // An unknown ID's name falls back to the ID itself; the other reads give false, the no-online
  // time or an empty result.
  EXPECT_EQ(registry.ReadPcName(kUnknown), kUnknown);
  EXPECT_FALSE(registry.ReadPcSocket(kUnknown));
  EXPECT_FALSE(registry.ReadPcOnline(kUnknown));
  EXPECT_EQ(registry.ReadPcLastOnline(kUnknown), NoOnlineTime());
  EXPECT_FALSE(registry.ReadLanConn(kUnknown));
  EXPECT_FALSE(registry.ReadOnePc(kUnknown, NetPcDepth::WithoutBackupPaths));
}

TEST_F(MyNetPcInfoTest, DirectReadsSeeTheRecord) {
  const DateTime seen = FromDayCount(45000.5);
  Post<TNetPcAddInfo>(kAnn, "ann");
  Post<TNetPcSocketInfo>(kAnn, "192.168.1.7", "9595");
  Post<TNetPcOnlineInfo>(kAnn);
  Post<TNetPcOnlineTimeInfo>(kAnn, seen);
  Drain(registry);
  EXPECT_EQ(registry.ReadPcName(kAnn), "ann");
  EXPECT_EQ(registry.ReadPcSocket(kAnn), (TNetPcAddress{kAnn, "192.168.1.7", "9595"}));
  EXPECT_TRUE(registry.ReadPcOnline(kAnn));
  EXPECT_EQ(registry.ReadPcLastOnline(kAnn), seen);
}

TEST_F(MyNetPcInfoTest, LanConnectionComparesWithThisComputersLanAddress) {
  TPcInfo own;
  own.SetLanInfo("192.168.1.2", "9595");
  // ReadLanConn reads the global PcInfo; the test points it at a local and sets it back to null,
  // after which the same read gives false.
  PcInfo = &own;
  Post<TNetPcSocketInfo>(kAnn, "192.168.7.9", "9595");
  Post<TNetPcSocketInfo>(kBob, "81.2.3.4", "15173");
  Drain(registry);
  EXPECT_TRUE(registry.ReadLanConn(kAnn));
  EXPECT_FALSE(registry.ReadLanConn(kBob));
  PcInfo = nullptr;
  EXPECT_FALSE(registry.ReadLanConn(kAnn));
}

TEST_F(MyNetPcInfoTest, PendingSpaceCountsOnlyOnlineComputers) {
  Post<TNetPcOnlineInfo>(kAnn);
  Post<TNetPcBackupPendingInfo>(kAnn, 300);
  Post<TNetPcOnlineInfo>(kBob);
  Post<TNetPcBackupPendingInfo>(kBob, 200);
  Post<TNetPcBackupPendingInfo>(kUnknown, 1000);  // known, not online
  Drain(registry);
  // 300 + 200 from the two online PCs; the 1000 of kUnknown is left out because it was never
  // marked online.
  EXPECT_EQ(registry.ReadBackupPendingSpace(), 500);
}

TEST_F(MyNetPcInfoTest, ActivatedComputersComeWithTheirAddresses) {
  Post<TNetPcSocketInfo>(kAnn, "192.168.1.7", "9595");
  Post<TNetPcActivateInfo>(kAnn);
  Post<TNetPcSocketInfo>(kBob, "192.168.1.8", "9595");
  Drain(registry);
  // Bob has an address but no activation, so only Ann is listed.
  EXPECT_EQ(registry.ReadActivatedPcs(), (std::vector<TNetPcAddress>{{kAnn, "192.168.1.7", "9595"}}));
}

TEST_F(MyNetPcInfoTest, SnapshotsAreOrderedCopiesWithItemsOnlyWhenAsked) {
  TNetPcBackupPathInfo item;
  item.FullPath = "/home/ann";
  Post<TNetPcAddInfo>(kAnn, "ann");
  Post<TNetPcBackupPathAddInfo>(kAnn, item);
  Post<TNetPcAddInfo>(kBob, "bob");
  Drain(registry);

  const auto shallow = registry.ReadAllPc(NetPcDepth::WithoutBackupPaths);
  ASSERT_EQ(shallow.size(), 2u);
  // 001122334455 sorts before 00AABBCCDDEE, so Bob is first; the shallow copy leaves out Ann's
  // item.
  EXPECT_EQ(shallow[0].PcID, kBob);  // PcID order
  EXPECT_EQ(shallow[1].PcName, "ann");
  EXPECT_TRUE(shallow[1].NetPcBackupPathHash.empty());

  const auto deep = registry.ReadAllPc(NetPcDepth::WithBackupPaths);
  EXPECT_EQ(deep[1].NetPcBackupPathHash.count("/home/ann"), 1u);
}

}  // namespace
}  // namespace hw
