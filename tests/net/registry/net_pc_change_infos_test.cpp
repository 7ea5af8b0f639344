/*
 * Tests each registry change command by posting it to a TMyNetPcInfo and reading the record back.
 * A command about an ID the registry doesn't know creates its record with defaults, but only for a
 * well-formed ID and only below the PC-count bound. The tests cover presence flags across offline,
 * reset and activation cycles, clamping of pending space, replacement of backup-path items and
 * their copy owners, the per-PC item bound, and the read-completed flag set once the changes
 * posted before it are applied.
 */
#include "net/registry/net_pc_change_infos.h"

#include <cstdint>
#include <iomanip>
#include <limits>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "core/process/process_flags.h"
#include "registry_test_support.h"

namespace hw {
namespace {

using registry_test::Drain;
using registry_test::ReadPc;

constexpr const char* kPc = "00AABBCCDDEE";
constexpr const char* kOther = "001122334455";

// Formats n as 12 zero-padded uppercase hex digits, e.g. 26 gives 00000000001A, so each n is a
// distinct ID in the accepted form.
std::string PcIdNumber(std::size_t n) {
  std::ostringstream id;
  id << std::uppercase << std::hex << std::setw(12) << std::setfill('0') << n;
  return id.str();
}

// A folder item with fixed counts; only the path and the space vary between calls.
TNetPcBackupPathInfo Item(const std::string& path, std::int64_t space = 10) {
  TNetPcBackupPathInfo item;
  item.FullPath = path;
  item.PathType = "Folder";
  item.FolderSpace = space;
  item.FileCount = 2;
  item.CopyCount = 3;
  return item;
}

class NetPcChangeInfoTest : public ::testing::Test {
 protected:
  template <class Command, class... Args>
  void Post(Args&&... args) {
    registry.AddChange(std::make_unique<Command>(std::forward<Args>(args)...));
  }

  TMyNetPcInfo registry;
};

TEST_F(NetPcChangeInfoTest, AChangeAboutAnUnknownComputerCreatesItsRecordWithDefaults) {
  Post<TNetPcReachInfo>(kPc);
  const TNetPcInfo pc = ReadPc(registry, kPc);
  EXPECT_EQ(pc.PcID, kPc);
  EXPECT_TRUE(pc.IsReach);
  EXPECT_FALSE(pc.IsBeReach || pc.IsActivate || pc.IsOnline || pc.IsServer || pc.IsFileVisible);
  EXPECT_EQ(pc.BackupPriority, "Normal");
  EXPECT_EQ(pc.LastOnlineTime, NoOnlineTime());
  // All four spaces start at zero.
  EXPECT_EQ(pc.UsedSpace + pc.TotalSpace + pc.BackupSpace + pc.BackupPendingSpace, 0);
  EXPECT_TRUE(pc.NetPcBackupPathHash.empty());

  Post<TNetPcAddInfo>(kPc, "ann-laptop");
  EXPECT_EQ(ReadPc(registry, kPc).PcName, "ann-laptop");
  EXPECT_EQ(registry.PcCount(), 1u);
}

TEST_F(NetPcChangeInfoTest, NoRecordIsMadeForATextThatIsNotAComputerID) {
  // Rejected forms: empty, lowercase hex, 11 and 13 characters, a path-like text, and a trailing
  // space.
  for (const char* id : {"", "00aabbccddee", "00AABBCCDDE", "00AABBCCDDEEF", "../../etc/pa", "00AABBCCDDE "}) {
    Post<TNetPcAddInfo>(id, "x");
    Post<TNetPcOnlineInfo>(id);
  }
  Drain(registry);
  EXPECT_EQ(registry.PcCount(), 0u);
}

TEST_F(NetPcChangeInfoTest, TheRegistryStopsGrowingAtItsBoundButKeepsChangingKnownComputers) {
  // Posts one more PC than the bound; the last one must be refused, while the online change to the
  // first, which is already known, still applies.
  for (std::size_t n = 1; n <= kMaxNetPcCount + 1; ++n) Post<TNetPcAddInfo>(PcIdNumber(n), "pc");
  Post<TNetPcOnlineInfo>(PcIdNumber(1));
  Drain(registry);
  EXPECT_EQ(registry.PcCount(), kMaxNetPcCount);
  EXPECT_FALSE(registry.ReadOnePc(PcIdNumber(kMaxNetPcCount + 1), NetPcDepth::WithoutBackupPaths));
  EXPECT_TRUE(registry.ReadPcOnline(PcIdNumber(1)));
}

TEST_F(NetPcChangeInfoTest, PendingSpaceAddsAndNeverFallsBelowZeroOrOverflows) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const struct {
    std::int64_t start;
    std::int64_t change;
    std::int64_t expected;
  } cases[] = {
      {300, -500, 0}, {300, 200, 500}, {300, -300, 0}, {0, -1, 0}, {kMax, 1, kMax}, {kMax, -kMax, 0},
  };
  for (const auto& c : cases) {
    // A fresh registry for each case, because pending space adds to what is already stored.
    TMyNetPcInfo fresh;
    fresh.AddChange(std::make_unique<TNetPcBackupPendingInfo>(kPc, c.start));
    fresh.AddChange(std::make_unique<TNetPcBackupPendingInfo>(kPc, c.change));
    EXPECT_EQ(ReadPc(fresh, kPc).BackupPendingSpace, c.expected) << c.start << " + " << c.change;
  }
}

TEST_F(NetPcChangeInfoTest, GoingOfflineKeepsReportedDataButDropsPendingSpaceAndPresence) {
  Post<TNetPcActivateInfo>(kPc);
  Post<TNetPcOnlineInfo>(kPc);
  Post<TNetPcServerInfo>(kPc);
  Post<TNetPcCloudSpaceInfo>(kPc, 100, 1000, 50);
  Post<TNetPcBackupPendingInfo>(kPc, 300);
  Post<TNetPcBackupPathAddInfo>(kPc, Item("C:\\Photos"));
  Post<TNetPcOfflineInfo>(kPc);

  const TNetPcInfo pc = ReadPc(registry, kPc);
  EXPECT_FALSE(pc.IsActivate || pc.IsOnline || pc.IsServer);
  // Pending space drops to 0, while the three reported spaces and the item stay.
  EXPECT_EQ(pc.BackupPendingSpace, 0);
  EXPECT_EQ(pc.UsedSpace, 100);
  EXPECT_EQ(pc.TotalSpace, 1000);
  EXPECT_EQ(pc.BackupSpace, 50);
  EXPECT_EQ(pc.NetPcBackupPathHash.size(), 1u);
}

TEST_F(NetPcChangeInfoTest, OnlyTheFirstActivationOfACycleClearsTheReachFlags) {
  Post<TNetPcReachInfo>(kPc);  // left over from the previous cycle
  Post<TNetPcActivateInfo>(kPc);
  // The first activation clears the leftover reach flag.
  EXPECT_FALSE(ReadPc(registry, kPc).IsReach);

  Post<TNetPcReachInfo>(kPc);
  Post<TNetPcBeReachInfo>(kPc);
  Post<TNetPcActivateInfo>(kPc);  // a second handshake in the same cycle
  TNetPcInfo pc = ReadPc(registry, kPc);
  // A second activation before a reset keeps the reach flags set in the meantime.
  EXPECT_TRUE(pc.IsReach && pc.IsBeReach && pc.IsActivate);

  registry.AddChange(std::make_unique<TNetPcResetInfo>());  // the next cycle
  Post<TNetPcActivateInfo>(kPc);
  pc = ReadPc(registry, kPc);
  // After TNetPcResetInfo the next activation counts as first again and clears both flags.
  EXPECT_FALSE(pc.IsReach || pc.IsBeReach);
}

TEST_F(NetPcChangeInfoTest, ResetEndsPresenceOfEveryComputerButKeepsTheRest) {
  for (const char* id : {kPc, kOther}) {
    Post<TNetPcActivateInfo>(id);
    Post<TNetPcOnlineInfo>(id);
    Post<TNetPcServerInfo>(id);
    Post<TNetPcReachInfo>(id);
  }
  registry.AddChange(std::make_unique<TNetPcResetInfo>());
  for (const char* id : {kPc, kOther}) {
    const TNetPcInfo pc = ReadPc(registry, id);
    EXPECT_FALSE(pc.IsActivate || pc.IsOnline || pc.IsServer) << id;
    // Reset keeps the reach flag; as the previous test shows, activation is what clears it.
    EXPECT_TRUE(pc.IsReach) << id;
  }
}

TEST_F(NetPcChangeInfoTest, ReplacingAnItemDropsItsCopyOwnersAndOwnersNeedAnExistingItem) {
  Post<TNetPcBackupPathAddInfo>(kPc, Item("/home/ann", 10));
  Post<TNetPcBackupPathCopyOwnerAddInfo>(kPc, "/home/ann", kOther, 7);
  Post<TNetPcBackupPathCopyOwnerAddInfo>(kPc, "/home/ann", kOther, 8);  // replaces
  // An owner text that isn't a PC ID is refused, and an owner for a path with no item makes no
  // item.
  Post<TNetPcBackupPathCopyOwnerAddInfo>(kPc, "/home/ann", "not-an-id", 9);
  Post<TNetPcBackupPathCopyOwnerAddInfo>(kPc, "/home/bob", kOther, 9);  // no such item
  TNetPcInfo pc = ReadPc(registry, kPc);
  ASSERT_EQ(pc.NetPcBackupPathHash.size(), 1u);
  const auto& owners = pc.NetPcBackupPathHash.at("/home/ann").NetPcBackupPathCopyOwnerHash;
  ASSERT_EQ(owners.size(), 1u);
  // The second post for the same owner replaced the first, so its space is 8.
  EXPECT_EQ(owners.at(kOther).OwnerSpace, 8);

  Post<TNetPcBackupPathAddInfo>(kPc, Item("/home/ann", 20));
  pc = ReadPc(registry, kPc);
  EXPECT_EQ(pc.NetPcBackupPathHash.at("/home/ann").FolderSpace, 20);
  // Replacing an item drops its owners, so owners posted before a replacement are lost.
  EXPECT_TRUE(pc.NetPcBackupPathHash.at("/home/ann").NetPcBackupPathCopyOwnerHash.empty());
}

TEST_F(NetPcChangeInfoTest, TheItemsOfOneComputerStopAtTheirBound) {
  // All adds go in one batch: kMaxNetPcBackupPathCount + 1 distinct paths, from /p/0 up to
  // /p/kMaxNetPcBackupPathCount.
  auto batch = std::make_unique<TNetPcChangeInfoList>();
  for (std::size_t n = 0; n <= kMaxNetPcBackupPathCount; ++n) {
    batch->Add(std::make_unique<TNetPcBackupPathAddInfo>(kPc, Item("/p/" + std::to_string(n))));
  }
  batch->Add(std::make_unique<TNetPcBackupPathAddInfo>(kPc, Item("/p/0", 99)));  // known: still replaced
  batch->Add(std::make_unique<TNetPcBackupPathAddInfo>(kPc, Item("")));
  registry.AddChange(std::move(batch));
  const TNetPcInfo pc = ReadPc(registry, kPc);
  // Exactly the bound is kept. The extra new path is refused, the repeat of /p/0 still replaces
  // its item, and the empty path adds nothing.
  EXPECT_EQ(pc.NetPcBackupPathHash.size(), kMaxNetPcBackupPathCount);
  EXPECT_EQ(pc.NetPcBackupPathHash.count("/p/" + std::to_string(kMaxNetPcBackupPathCount)), 0u);
  EXPECT_EQ(pc.NetPcBackupPathHash.at("/p/0").FolderSpace, 99);
}

TEST_F(NetPcChangeInfoTest, ReadCompletedTellsTheLoaderAfterEverythingBeforeIt) {
  // IsNetPcXmlReadCompleted is a global flag, so the test clears it both before and after.
  IsNetPcXmlReadCompleted = false;
  Post<TNetPcAddInfo>(kPc, "ann");
  registry.AddChange(std::make_unique<TNetPcXmlReadCompleted>());
  Drain(registry);
  EXPECT_TRUE(IsNetPcXmlReadCompleted);
  EXPECT_EQ(registry.ReadPcName(kPc), "ann");
  IsNetPcXmlReadCompleted = false;
}

}  // namespace
}  // namespace hw
