/*
 * Tests TNetPcMsgHandling, which turns peer messages about joining, going offline, refreshes,
 * online times and backup paths into registry changes, outgoing lines, reach checks and calls on
 * other areas. The fixture connects it to a registry, an in-memory state file, a recording outbox,
 * RecordingHooks and a clock fixed at kNow, and sets the global PcInfo to this PC's own ID.
 * PeerReports builds the embedded report strings a peer sends, and Fill copies them into join and
 * refresh messages. The tests check which reports are taken (matching and valid PC ID, newer time,
 * time no later than now) and that stored state reloads equal to the live record.
 */
#include "net/registry/net_pc_msg_handling.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/process/process_flags.h"
#include "core/settings/settings_singletons.h"
#include "core/xml_store/xml_util.h"
#include "net/identity/pc_info.h"
#include "net/msg/msg_info.h"
#include "net/msg/msg_util.h"
#include "net/msg/msgs_file_share.h"
#include "net/registry/net_pc_change_infos.h"
#include "net/registry/net_pc_xml_read.h"
#include "net/registry/pc_cloud_msg_util.h"
#include "registry_test_support.h"

namespace hw {
namespace {

using registry_test::Drain;
using registry_test::ReadPc;

constexpr const char* kOwn = "0000000000AA";
constexpr const char* kAnn = "00AABBCCDDEE";
constexpr const char* kBob = "001122334455";

// The fixed clock handed to the handling, so the future-time clamp and the newer-than checks
// compare against a known now.
const DateTime kNow = FromDayCount(45500);

// Records each hook call as text, in order; Calls returns a copy taken under the lock.
class RecordingHooks : public NetPcAreaHooks {
 public:
  void TransferPcOnline(const std::string& pc_id) override { Add("TransferPcOnline " + pc_id); }
  void TransferPcOffline(const std::string& pc_id) override { Add("TransferPcOffline " + pc_id); }
  void SearchesPcOffline(const std::string& pc_id) override { Add("SearchesPcOffline " + pc_id); }
  void ViewPcOnline(const std::string& pc_id, const std::string& name) override {
    Add("ViewPcOnline " + pc_id + " " + name);
  }
  void ViewPcOffline(const std::string& pc_id) override { Add("ViewPcOffline " + pc_id); }

  std::vector<std::string> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void Add(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

// A peer's reports, as it would embed them in "PcStatus_Online".
struct PeerReports {
  // The ID every embedded report carries; tests swap single reports for another PC's to check they
  // are dropped.
  std::string pc_id;
  std::string name = "peer";
  DateTime online = kNow;
  // Defaults that several tests check: used 100, total 1000.
  std::int64_t used = 100, total = 1000, backup = 10;
  std::vector<std::string> paths = {"/a"};
  std::string lan_ip = "192.168.1.9";

  std::string OnlineStr() const {
    TPcCloudOnlineTimeMsg msg;
    msg.iPcID = pc_id;
    msg.SetLastOnlineTime(online);
    return msg.getMsgStr();
  }
  std::string BaseStr() const {
    TPcCloudBaseMsg msg;
    msg.iPcID = pc_id;
    msg.iPcName = name;
    msg.iLanIp = lan_ip;
    msg.iLanPort = "9595";
    return msg.getMsgStr();
  }
  std::string SpaceStr() const {
    TPcCloudSpaceMsg msg;
    msg.iPcID = pc_id;
    msg.iUsedSpace = used;
    msg.iTotalSpace = total;
    msg.iBackupSpace = backup;
    return msg.getMsgStr();
  }
  std::string ConfigStr() const {
    TPcCloudConfigMsg msg;
    msg.iPcID = pc_id;
    msg.iIsFileInvisible = true;
    msg.iIvPasswordMD5 = "IV";
    msg.iCopyCount = 2;
    return msg.getMsgStr();
  }
  std::string PathsStr() const {
    std::vector<TNetPcBackupPathInfo> items;
    for (const auto& path : paths) {
      TNetPcBackupPathInfo item;
      item.FullPath = path;
      item.FolderSpace = 5;
      // Each item names this PC, kOwn, as a copy owner, which the joining test then finds among
      // the owners.
      item.NetPcBackupPathCopyOwnerHash[kOwn] = {kOwn, 5};
      items.push_back(item);
    }
    TRefreshCloudBackupPathMsg msg;
    msg.iPcID = pc_id;
    msg.iBackupPathAddMsgList = PcCloudMsgUtil::getBackupPathListStr(pc_id, items, true);
    return msg.getMsgStr();
  }
  void Fill(TPcOnlineMsgBase& msg) const {
    msg.iPcID = pc_id;
    msg.iPcCloudOnlineMsgStr = OnlineStr();
    msg.iPcCloudBaseMsgStr = BaseStr();
    msg.iPcCloudSpaceMsgStr = SpaceStr();
    msg.iPcCloudConfigMsgStr = ConfigStr();
    msg.iPcCloudBackupPathMsgStr = PathsStr();
  }
  // Refresh messages use their own field names and carry no base report, so lan_ip is not sent
  // with them.
  void Fill(TRefreshCloudPcBaseMsg& msg) const {
    msg.iCloudPcID = pc_id;
    msg.iCloudPcName = name;
    msg.iPcCloudOnlineTimeMsgStr = OnlineStr();
    msg.iPcClousSpaceMsgStr = SpaceStr();
    msg.iPcCloudConfigMsgStr = ConfigStr();
    msg.iPcCloudBackupPathMsgStr = PathsStr();
  }
};

// Reads only the envelope of a sent line, so tests can check its type and then decode its content.
TMsgInfo Envelope(const std::string& line) {
  TMsgInfo envelope;
  envelope.SetMsg(line);
  return envelope;
}

class NetPcMsgHandlingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This PC's own ID: the answer to a join must carry it, and refreshes about it are refused.
    own.SetPcInfo(kOwn, "own-pc");
    PcInfo = &own;
  }
  // PcInfo is global and points at a fixture member, so it is cleared before the fixture goes
  // away.
  void TearDown() override { PcInfo = nullptr; }

  void Online(const PeerReports& peer, bool answer = true) {
    TPcOnlineMsg msg;
    peer.Fill(msg);
    handling.HandlePcOnline(msg, answer);
    Drain(registry);  // the handling posts; what a test checks next must see it applied
  }
  // from_server picks the server refresh class and passes true as the second argument; the result
  // tells whether the refresh was taken.
  bool Refresh(const PeerReports& peer, bool from_server = false) {
    if (from_server) {
      TRefreshServerCloudPcMsg msg;
      peer.Fill(msg);
      return handling.HandleRefreshCloudPc(msg, true);
    }
    TRefreshClientCloudPcMsg msg;
    peer.Fill(msg);
    return handling.HandleRefreshCloudPc(msg, false);
  }
  // Seeds a known, offline PC with the name "old name" and a given last online time, so tests can
  // see whether later reports changed it.
  void StoreOffline(const std::string& pc_id, DateTime last_online) {
    registry.AddChange(std::make_unique<TNetPcAddInfo>(pc_id, "old name"));
    registry.AddChange(std::make_unique<TNetPcOnlineTimeInfo>(pc_id, last_online));
    Drain(registry);
  }

  TSettingRecords settings;
  TPcInfo own;
  TMyNetPcInfo registry;
  registry_test::MemoryStateFile state;
  registry_test::RecordingOutbox outbox;
  RecordingHooks hooks;
  PcCloudReportSource source;
  // Declared last, so every member it refers to is already constructed when it is built.
  TNetPcMsgHandling handling{registry, state.Front(), outbox, hooks, source, [] { return kNow; }};
};

TEST_F(NetPcMsgHandlingTest, AJoiningComputerIsMarkedOnlineTakesItsReportsAndIsAnswered) {
  PeerReports ann{kAnn};
  ann.name = "ann";
  // Five seconds before kNow, so the time is kept as sent, not clamped.
  ann.online = kNow - std::chrono::seconds(5);
  Online(ann);

  const TNetPcInfo pc = ReadPc(registry, kAnn);
  EXPECT_TRUE(pc.IsOnline);
  EXPECT_EQ(pc.PcName, "ann");
  EXPECT_EQ(pc.LastOnlineTime, ann.online);
  EXPECT_EQ(pc.UsedSpace, 100);
  EXPECT_EQ(pc.TotalSpace, 1000);
  EXPECT_TRUE(pc.IsFileVisible);
  EXPECT_EQ(pc.CopyCount, 2);
  ASSERT_EQ(pc.NetPcBackupPathHash.count("/a"), 1u);
  EXPECT_EQ(pc.NetPcBackupPathHash.at("/a").NetPcBackupPathCopyOwnerHash.count(kOwn), 1u);

  const auto sent = outbox.Sent();
  // Two sends to ann, in this order: the share file count, then the BackOnline answer.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].to, kAnn);
  EXPECT_EQ(Envelope(sent[0].line).iMsgType, "FileShare_ShareFileCount");
  EXPECT_EQ(sent[1].to, kAnn);
  const TMsgInfo answer = Envelope(sent[1].line);
  EXPECT_EQ(answer.iMsgType, "PcStatus_BackOnline");
  TPcBackOnlineMsg back;
  back.SetMsgStr(answer.iMsgStr);
  // The answer names this PC, not the joiner.
  EXPECT_EQ(back.iPcID, kOwn);

  // One reach check, using the base report's LAN address and port; the last two fields are empty.
  EXPECT_EQ(outbox.ReachChecks(), (std::vector<TNetPcReachTarget>{{kAnn, "192.168.1.9", "9595", "", ""}}));
  const auto calls = hooks.Calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], std::string("ViewPcOnline ") + kAnn + " ann");
  EXPECT_EQ(calls[1], std::string("TransferPcOnline ") + kAnn);
}

TEST_F(NetPcMsgHandlingTest, TheAnswerToAJoinIsNotAnsweredAgain) {
  // answer=false stands for a join that is itself an answer, so only the share file count goes
  // out.
  Online(PeerReports{kAnn}, false);
  const auto sent = outbox.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Envelope(sent[0].line).iMsgType, "FileShare_ShareFileCount");
  EXPECT_TRUE(ReadPc(registry, kAnn).IsOnline);
}

TEST_F(NetPcMsgHandlingTest, EmbeddedReportsAboutAnotherComputerAreDropped) {
  StoreOffline(kBob, kNow - std::chrono::hours(1));
  PeerReports ann{kAnn};
  PeerReports bob_claims{kBob};
  bob_claims.used = 999999;
  bob_claims.name = "forged";
  TPcOnlineMsg msg;
  ann.Fill(msg);
  // The space, base and path reports are swapped for bob's, while the online and config reports
  // still name ann.
  msg.iPcCloudSpaceMsgStr = bob_claims.SpaceStr();
  msg.iPcCloudBaseMsgStr = bob_claims.BaseStr();
  msg.iPcCloudBackupPathMsgStr = bob_claims.PathsStr();
  handling.HandlePcOnline(msg, true);

  const TNetPcInfo bob = ReadPc(registry, kBob);
  EXPECT_EQ(bob.PcName, "old name");
  EXPECT_EQ(bob.UsedSpace, 0);
  EXPECT_TRUE(bob.NetPcBackupPathHash.empty());
  const TNetPcInfo ann_pc = ReadPc(registry, kAnn);
  EXPECT_EQ(ann_pc.UsedSpace, 0);       // its own space report was replaced by the forged one
  EXPECT_EQ(ann_pc.CopyCount, 2);       // its genuine configuration still applies
  // No reach check, because the only address came in bob's dropped base report.
  EXPECT_TRUE(outbox.ReachChecks().empty());
}

TEST_F(NetPcMsgHandlingTest, BackupItemEntriesAboutAnotherComputerAreDropped) {
  TRefreshCloudBackupPathMsg report;
  report.iPcID = kAnn;
  TNetPcBackupPathInfo mine;
  mine.FullPath = "/mine";
  TNetPcBackupPathInfo forged;
  forged.FullPath = "/forged";
  // One list mixes an item entry for ann and one for bob; only the entry carrying ann's ID is
  // kept.
  report.iBackupPathAddMsgList = MsgUtil::AddMsg(PcCloudMsgUtil::getBackupPathListStr(kAnn, {mine}, true),
                                                 PcCloudMsgUtil::getBackupPathListStr(kBob, {forged}, true));
  handling.HandleRefreshBackupPath(report);

  const TNetPcInfo pc = ReadPc(registry, kAnn);
  ASSERT_EQ(pc.NetPcBackupPathHash.size(), 1u);
  EXPECT_EQ(pc.NetPcBackupPathHash.begin()->first, "/mine");
}

TEST_F(NetPcMsgHandlingTest, AnOnlineMessageWithoutAValidComputerIDChangesNothing) {
  // An empty ID, a non-ID text and a lowercase ID; none of them makes a record or sends anything.
  for (const char* id : {"", "not-a-pc-id!", "00aabbccddee"}) {
    PeerReports peer{id};
    Online(peer);
  }
  Drain(registry);
  EXPECT_EQ(registry.PcCount(), 0u);
  EXPECT_TRUE(outbox.Sent().empty());
}

TEST_F(NetPcMsgHandlingTest, ABackupPathReportReplacesTheItemsWhole) {
  PeerReports ann{kAnn};
  ann.paths = {"/1", "/2", "/3"};
  Online(ann);
  TRefreshCloudBackupPathMsg report;
  ann.paths = {"/2", "/4"};
  report.SetMsgStr(ann.PathsStr());
  handling.HandleRefreshBackupPath(report);

  const TNetPcInfo pc = ReadPc(registry, kAnn);
  std::vector<std::string> paths;
  for (const auto& [path, item] : pc.NetPcBackupPathHash) paths.push_back(path);
  // /1 and /3 are gone: the report replaces the item set instead of merging with it.
  EXPECT_EQ(paths, (std::vector<std::string>{"/2", "/4"}));
}

TEST_F(NetPcMsgHandlingTest, GoingOfflineKeepsSpacesAndItemsAndTellsTheOtherAreas) {
  Online(PeerReports{kAnn});
  // Pending space added after the join must be cleared by the offline handling.
  registry.AddChange(std::make_unique<TNetPcBackupPendingInfo>(kAnn, 300));
  TPcOfflineMsg offline;
  offline.iPcID = kAnn;
  handling.HandlePcOffline(offline);

  const TNetPcInfo pc = ReadPc(registry, kAnn);
  EXPECT_FALSE(pc.IsOnline);
  EXPECT_EQ(pc.BackupPendingSpace, 0);
  EXPECT_EQ(pc.UsedSpace, 100);
  EXPECT_EQ(pc.NetPcBackupPathHash.size(), 1u);
  const auto calls = hooks.Calls();
  // Only the last three calls are checked, because the join recorded its own calls first; the
  // order is view, searches, transfer.
  const std::vector<std::string> tail(calls.end() - 3, calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{std::string("ViewPcOffline ") + kAnn,
                                             std::string("SearchesPcOffline ") + kAnn,
                                             std::string("TransferPcOffline ") + kAnn}));
}

TEST_F(NetPcMsgHandlingTest, ARefreshIsTakenOnlyWhenNewerThanWhatIsStoredAboutAnOfflineComputer) {
  const DateTime stored = kNow - std::chrono::hours(2);
  StoreOffline(kAnn, stored);

  PeerReports same{kAnn};
  same.online = stored;
  // An equal time is not newer, so that refresh is refused; one second later it is taken.
  EXPECT_FALSE(Refresh(same));
  PeerReports later{kAnn};
  later.name = "ann";
  later.online = stored + std::chrono::seconds(1);
  EXPECT_TRUE(Refresh(later));

  const TNetPcInfo pc = ReadPc(registry, kAnn);
  EXPECT_EQ(pc.PcName, "ann");
  EXPECT_EQ(pc.LastOnlineTime, later.online);
  EXPECT_EQ(pc.UsedSpace, 100);
  // A taken refresh updates the stored data but does not mark the PC online.
  EXPECT_FALSE(pc.IsOnline);
}

TEST_F(NetPcMsgHandlingTest, ARefreshAboutAnOnlineComputerIsIgnored) {
  Online(PeerReports{kAnn});
  PeerReports newer{kAnn};
  newer.used = 5;
  newer.online = kNow;
  // Refused while the PC is online, so the space stays at 100 from the join.
  EXPECT_FALSE(Refresh(newer));
  EXPECT_EQ(ReadPc(registry, kAnn).UsedSpace, 100);
}

TEST_F(NetPcMsgHandlingTest, RefreshesThatCannotBeTrustedAreIgnored) {
  PeerReports own_pc{kOwn};
  PeerReports empty{""};
  PeerReports invalid{"../../etc/pw"};
  PeerReports mismatched{kBob};
  for (const PeerReports* peer : {&own_pc, &empty, &invalid, &mismatched}) {
    TRefreshClientCloudPcMsg msg;
    peer->Fill(msg);
    // The reports name kBob but the message claims kAnn, so the IDs disagree.
    if (peer == &mismatched) msg.iCloudPcID = kAnn;  // reports about kBob, claims kAnn
    EXPECT_FALSE(handling.HandleRefreshCloudPc(msg, false)) << peer->pc_id;
  }
  Drain(registry);
  // None of the four refreshes makes a record.
  EXPECT_EQ(registry.PcCount(), 0u);
}

TEST_F(NetPcMsgHandlingTest, AnOnlineTimeFromTheFutureIsTakenAsNow) {
  PeerReports future{kAnn};
  // A year ahead of the fixed clock; the stored time is clamped to kNow, and the heartbeat below
  // shows the same for an online-time message.
  future.online = kNow + std::chrono::hours(24 * 365);
  EXPECT_TRUE(Refresh(future));
  EXPECT_EQ(ReadPc(registry, kAnn).LastOnlineTime, kNow);

  TPcCloudOnlineTimeMsg heartbeat;
  heartbeat.iPcID = kBob;
  heartbeat.SetLastOnlineTime(kNow + std::chrono::hours(1));
  handling.HandleOnlineTime(heartbeat);
  EXPECT_EQ(ReadPc(registry, kBob).LastOnlineTime, kNow);
}

TEST_F(NetPcMsgHandlingTest, TheMasterPassesOnAnAdoptedRefreshFromAClientToAll) {
  const struct {
    bool is_master;
    bool from_server;
    bool passed_on;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  int n = 0;
  for (const auto& c : cases) {
    outbox.is_master = c.is_master;
    // A new ID for each case, 000000000001 to 000000000003, so every refresh is about an unknown
    // PC and is taken.
    const std::string pc_id = std::string("00000000000") + static_cast<char>('1' + n++);
    const auto before = outbox.Sent().size();
    ASSERT_TRUE(Refresh(PeerReports{pc_id}, c.from_server));
    const auto sent = outbox.Sent();
    ASSERT_EQ(sent.size() - before, c.passed_on ? 1u : 0u) << pc_id;
    if (c.passed_on) {
      // An empty target is expected here for the passed-on line.
      EXPECT_EQ(sent.back().to, "");
      const TMsgInfo envelope = Envelope(sent.back().line);
      EXPECT_EQ(envelope.iMsgType, "CloudPc_RefreshClient");
      TRefreshClientCloudPcMsg passed;
      passed.SetMsgStr(envelope.iMsgStr);
      EXPECT_EQ(passed.iCloudPcID, pc_id);
    }
  }
  outbox.is_master = true;
  Drain(registry);  // the adopted refreshes are in the registry now
  // 000000000001 now has this same time stored, so the repeat is not newer and is refused.
  EXPECT_FALSE(Refresh(PeerReports{"000000000001"}, true));  // not newer: not passed on either
}

TEST_F(NetPcMsgHandlingTest, AddressesThatAreNotAddressesAreNotCheckedForReach) {
  PeerReports ann{kAnn};
  // A host name instead of an address: the join still happens, but no reach check is made.
  ann.lan_ip = "evil.example";
  Online(ann);
  EXPECT_TRUE(outbox.ReachChecks().empty());
}

TEST_F(NetPcMsgHandlingTest, RegisteredHandlersReceiveDispatchedMessages) {
  handling.RegisterHandlers();
  Online(PeerReports{kAnn});
  TPcOfflineMsg offline;
  offline.iPcID = kAnn;
  offline.Update();  // what the client's queue does with a received message
  // The registered handler ran the offline handling, so the PC is now offline.
  EXPECT_FALSE(ReadPc(registry, kAnn).IsOnline);
  TNetPcMsgHandling::UnregisterHandlers();
  Online(PeerReports{kAnn});
  offline.Update();
  // After unregistering, Update finds no handler, and the PC stays online from the second join.
  EXPECT_TRUE(ReadPc(registry, kAnn).IsOnline);
}

TEST_F(NetPcMsgHandlingTest, WhatTheReportsStoredIsWhatTheNextStartReads) {
  PeerReports ann{kAnn};
  ann.name = "ann";
  ann.paths = {"C:\\Photos", "/home/ann"};
  Online(ann);
  // Saves the in-memory state file to text, then loads that text as the XML a new start reads.
  const std::string text = state.Save();
  const TNetPcInfo live = ReadPc(registry, kAnn);

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str()));
  MyXmlUtil::IniXml(doc);
  // The global read-completed flag is cleared before and after the read, so this test leaves it as
  // it found it.
  IsNetPcXmlReadCompleted = false;
  TMyNetPcInfo next_start;
  TNetPcXmlRead(next_start).Update();
  TNetPcInfo read = ReadPc(next_start, kAnn);
  IsNetPcXmlReadCompleted = false;
  // Presence is copied over so the comparison checks everything else, items and owners included.
  read.IsOnline = live.IsOnline;  // presence is not stored
  EXPECT_EQ(read, live);
}

}  // namespace
}  // namespace hw
