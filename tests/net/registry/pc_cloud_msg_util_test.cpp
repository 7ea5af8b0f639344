/*
 * Tests PcCloudMsgUtil, which builds the cloud messages about this computer and about its stored
 * peers. The fixture installs a fixed own identity through the global PcInfo pointer and sets file
 * visibility and copy count in local settings. It feeds space and backup paths through
 * FixedSource, a report source with constant answers. Built messages are either decoded back with
 * SetMsgStr or applied with TPcCloudReportApplier, so encoding and decoding are tested together.
 * Registry changes are posted first, and Drain waits for them before anything is read.
 */
#include "net/registry/pc_cloud_msg_util.h"

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "core/settings/settings_singletons.h"
#include "core/util/encrypt.h"
#include "net/identity/pc_info.h"
#include "net/msg/msg_util.h"
#include "net/registry/net_pc_area_hooks.h"
#include "net/registry/net_pc_change_infos.h"
#include "net/registry/pc_cloud_report_applier.h"
#include "registry_test_support.h"

namespace hw {
namespace {

using registry_test::Drain;
using registry_test::ReadPc;

constexpr const char* kOwn = "0000000000AA";
constexpr const char* kBob = "001122334455";
constexpr const char* kCid = "00C1D2E3F4A5";

// The hint holds markup-like text, a slash and quotes, which must come back unchanged after being
// nested inside the backup path report.
TNetPcBackupPathInfo Item(const std::string& path, std::int64_t space) {
  TNetPcBackupPathInfo item;
  item.FullPath = path;
  item.PathType = "Folder";
  item.IsEncrypt = true;
  item.PasswordMD5 = "ABC";
  item.PasswordHint = "hint <Split> with / and \"quotes\"";
  item.FolderSpace = space;
  item.FileCount = 3;
  item.CopyCount = 2;
  return item;
}

// Constant answers make the sums predictable: used space 1000, backup copy space 77, and whatever
// items the fixture stores.
class FixedSource : public PcCloudReportSource {
 public:
  std::int64_t CloudUsedSpace() const override { return 1000; }
  std::int64_t BackupCopySpace() const override { return 77; }
  std::vector<TNetPcBackupPathInfo> BackupPaths() const override { return items; }

  std::vector<TNetPcBackupPathInfo> items;
};

class PcCloudMsgUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    own.SetPcInfo(kOwn, "own-pc");
    own.SetLanInfo("192.168.1.2", "9595");
    own.SetInternetInfo("81.2.3.4", "15152");
    // The message builders read this computer's identity from the global PcInfo. TearDown resets
    // it so that it does not point at the destroyed fixture member.
    PcInfo = &own;
    // With these settings the config message must report iIsFileInvisible as true and carry the
    // MD5 of "secret".
    settings.FileVisible.set({true, "secret"});
    settings.BackupFileSafe.update([](auto& values) { values.CopyCount = 3; });

    TNetPcBackupPathInfo photos = Item("C:\\Photos", 5000);
    // Two owners keyed by ID let the applier test check that nested owner lists rebuild as given.
    photos.NetPcBackupPathCopyOwnerHash[kBob] = {kBob, 4000};
    photos.NetPcBackupPathCopyOwnerHash[kCid] = {kCid, 1000};
    source.items = {photos, Item("/home/ann", 10)};
  }
  void TearDown() override { PcInfo = nullptr; }

  TSettingRecords settings;
  TPcInfo own;
  FixedSource source;
  TMyNetPcInfo registry;
};

template <class Report>
std::unique_ptr<Report> Decoded(const std::string& content) {
  auto report = std::make_unique<Report>();
  report->SetMsgStr(content);
  return report;
}

// iUsedSpace 1500 is the source's 1000 plus kBob's pending 500, since kBob is the only online
// peer.
TEST_F(PcCloudMsgUtilTest, TheOnlineMessageCarriesThisComputersFiveReports) {
  registry.AddChange(std::make_unique<TNetPcOnlineInfo>(kBob));
  registry.AddChange(std::make_unique<TNetPcBackupPendingInfo>(kBob, 500));
  registry.AddChange(std::make_unique<TNetPcBackupPendingInfo>(kCid, 9000));  // not online: not counted
  Drain(registry);
  const DateTime now = FromDayCount(45123.5);

  TPcOnlineMsg msg;
  // Each report travels inside msg as its own encoded string, and each one is decoded separately
  // below.
  PcCloudMsgUtil::FillOnlineMsg(msg, registry, source, now);
  EXPECT_EQ(msg.iPcID, kOwn);

  const auto online = Decoded<TPcCloudOnlineTimeMsg>(msg.iPcCloudOnlineMsgStr);
  EXPECT_EQ(online->iPcID, kOwn);
  EXPECT_EQ(online->getLastOnlineTime(), now);

  const auto base = Decoded<TPcCloudBaseMsg>(msg.iPcCloudBaseMsgStr);
  EXPECT_EQ(base->iPcID, kOwn);
  EXPECT_EQ(base->iPcName, "own-pc");
  EXPECT_EQ(base->iLanIp, "192.168.1.2");
  EXPECT_EQ(base->iLanPort, "9595");
  EXPECT_EQ(base->iInternetIp, "81.2.3.4");
  EXPECT_EQ(base->iInternetPort, "15152");

  const auto space = Decoded<TPcCloudSpaceMsg>(msg.iPcCloudSpaceMsgStr);
  EXPECT_EQ(space->iPcID, kOwn);
  EXPECT_EQ(space->iUsedSpace, 1500);
  EXPECT_EQ(space->iTotalSpace, 1500);  // nothing more offered by the share settings
  EXPECT_EQ(space->iBackupSpace, 77);

  const auto config = Decoded<TPcCloudConfigMsg>(msg.iPcCloudConfigMsgStr);
  EXPECT_EQ(config->iPcID, kOwn);
  EXPECT_TRUE(config->iIsFileInvisible);
  // The password goes out only as MyEncrypt's MD5 string, and the test checks it by computing that
  // string again.
  EXPECT_EQ(config->iIvPasswordMD5, MyEncrypt::EncodeMD5String("secret"));
  EXPECT_EQ(config->iCopyCount, 3);
}

// The report is applied as if it had come from kOwn. It must rebuild every item, owners included,
// keyed by full path.
TEST_F(PcCloudMsgUtilTest, ABackupPathReportAppliedElsewhereRebuildsTheItemsWithTheirOwners) {
  const auto report = PcCloudMsgUtil::getBackupPathMsg(source);
  NetPcAreaHooks hooks;
  registry_test::RecordingOutbox outbox;
  TPcCloudReportApplier applier(registry, nullptr, hooks, outbox);
  ASSERT_TRUE(applier.ApplyBackupPaths(kOwn, report->getMsgStr()));

  std::map<std::string, TNetPcBackupPathInfo> expected;
  // Keyed by FullPath so that the comparison matches the registry's path hash.
  for (const auto& item : source.items) expected[item.FullPath] = item;
  EXPECT_EQ(ReadPc(registry, kOwn).NetPcBackupPathHash, expected);
}

TEST_F(PcCloudMsgUtilTest, NoItemsMakeAnEmptyList) {
  source.items.clear();
  // An empty source yields an empty list string.
  EXPECT_EQ(PcCloudMsgUtil::getBackupPathMsg(source)->iBackupPathAddMsgList, "");
}

// IsSpaceChanged and IsConfigChanged compare a newly built message with kOwn's stored record. With
// no record, and again after the same values are stored, they report no change. A one-unit rise in
// iBackupSpace or iCopyCount is enough to count as changed.
TEST_F(PcCloudMsgUtilTest, TheHeartbeatSendsSpaceAndConfigurationOnlyAfterAChange) {
  auto space = PcCloudMsgUtil::getSpaceMsg(registry, source);
  auto config = PcCloudMsgUtil::getConfigMsg();
  EXPECT_FALSE(PcCloudMsgUtil::IsSpaceChanged(registry, *space));  // no own record yet
  EXPECT_FALSE(PcCloudMsgUtil::IsConfigChanged(registry, *config));

  // Stores the built values under kOwn, so that the next comparison has a record to match.
  registry.AddChange(std::make_unique<TNetPcCloudSpaceInfo>(kOwn, space->iUsedSpace, space->iTotalSpace,
                                                            space->iBackupSpace));
  registry.AddChange(std::make_unique<TNetPcCloudConfigInfo>(kOwn, config->iIsFileInvisible,
                                                             config->iIvPasswordMD5, config->iCopyCount));
  Drain(registry);
  EXPECT_FALSE(PcCloudMsgUtil::IsSpaceChanged(registry, *space));
  EXPECT_FALSE(PcCloudMsgUtil::IsConfigChanged(registry, *config));

  space->iBackupSpace += 1;
  config->iCopyCount += 1;
  EXPECT_TRUE(PcCloudMsgUtil::IsSpaceChanged(registry, *space));
  EXPECT_TRUE(PcCloudMsgUtil::IsConfigChanged(registry, *config));
}

// Of the three IDs, kOwn is the one passed in and kCid is online, so only kBob, stored and
// offline, gets a refresh.
TEST_F(PcCloudMsgUtilTest, RefreshesDescribeStoredComputersThatAreNotOnlineWithoutCopyOwners) {
  TNetPcBackupPathInfo item = Item("/srv/data", 9);
  registry.AddChange(std::make_unique<TNetPcAddInfo>(kBob, "bob"));
  registry.AddChange(std::make_unique<TNetPcBackupPathAddInfo>(kBob, item));
  registry.AddChange(std::make_unique<TNetPcBackupPathCopyOwnerAddInfo>(kBob, "/srv/data", kCid, 9));
  registry.AddChange(std::make_unique<TNetPcOnlineInfo>(kCid));
  registry.AddChange(std::make_unique<TNetPcAddInfo>(kOwn, "own-pc"));
  Drain(registry);

  const auto refreshes = PcCloudMsgUtil::getRefreshCloudPcMsgs<TRefreshClientCloudPcMsg>(registry, kOwn);
  ASSERT_EQ(refreshes.size(), 1u);
  const TRefreshClientCloudPcMsg& refresh = *refreshes.front();
  EXPECT_EQ(refresh.iCloudPcID, kBob);
  EXPECT_EQ(refresh.iCloudPcName, "bob");
  const auto paths = Decoded<TRefreshCloudBackupPathMsg>(refresh.iPcCloudBackupPathMsgStr);
  // The path list is itself a list of encoded entries, split by MsgUtil::getMsgList and decoded
  // one by one.
  const auto entries = MsgUtil::getMsgList(paths->iBackupPathAddMsgList);
  ASSERT_EQ(entries.size(), 1u);
  const auto entry = Decoded<TCloudBackupPathAddMsg>(entries.front());
  EXPECT_EQ(entry->iFullPath, "/srv/data");
  // Empty, because refreshes leave copy owners out even though kBob's path has one.
  EXPECT_EQ(entry->iCopyOwnerAddMsgListMsg, "");
}

}  // namespace
}  // namespace hw
