/*
 * Tests how backup copies are placed on other computers. SortSpace ordering is checked against
 * fixed cases and against a bubble-sort reference on random lists. ReservedUsedSpace arithmetic
 * and the subnet test are covered by tables. For single files, TBackupJobScanner's choice of
 * holders is checked together with the upload jobs, messages and online notices it produces. Whole
 * passes run through the job scan queue and the shared model, and those tests check queued
 * uploads, reserved space on the registry, owner totals and the not-enough-computers flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backup/backup_change_infos.h"
#include "backup/backup_handles.h"
#include "backup/backup_info_read.h"
#include "backup/backup_job_scan_info.h"
#include "backup/backup_job_scanners.h"
#include "backup/backup_lan_check.h"
#include "backup/backup_pc_space.h"
#include "backup_test_support.h"
#include "net/identity/pc_info.h"
#include "net/msg/msg_base.h"
#include "net/registry/backup_priority_util.h"
#include "net/registry/my_net_pc_info.h"

namespace hw {
namespace {

using backup_test::BackupWorld;
using backup_test::RecordingHooks;

// kOwn is this computer's id in the rules and fixtures. kLanIp is the only address that Rules
// treats as LAN, and kRemoteIp is refused when removal is forbidden.
constexpr std::int64_t kMB = 1024LL * 1024;
constexpr std::int64_t kGB = 1024 * kMB;
const char* const kOwn = "0000000000AA";
const char* const kA = "AAAAAAAAAAAA";
const char* const kB = "BBBBBBBBBBBB";
const char* const kC = "CCCCCCCCCCCC";
const char* const kD = "DDDDDDDDDDDD";
const char* const kLanIp = "192.168.1.20";
const char* const kRemoteIp = "10.0.0.20";
const DateTime kTime = FromDayCount(45000.5);

// --- order of candidates ---

TTempPcSpace Pc(const char* id, const char* priority, bool online, std::int64_t space) {
  // The aggregate fields are, in order, id, space, online and priority, so the arguments are
  // reordered here.
  return {id, space, online, priority};
}

std::vector<std::string> Ids(const TTempPcSpaceList& list) {
  std::vector<std::string> ids;
  for (const TTempPcSpace& pc : list.Items) ids.push_back(pc.PcID);
  return ids;
}

// The adjacent-swap rule the order must match.
void ReferenceSort(std::vector<TTempPcSpace>& items) {
  const auto swap_needed = [](const TTempPcSpace& a, const TTempPcSpace& b) {
    const bool a_white = a.BackupPriority == "Alway";
    const bool b_white = b.BackupPriority == "Alway";
    // Between two "Alway" entries, an offline a always swaps. Two offline "Alway" entries
    // therefore keep flipping, which is why their relative order is left undefined.
    if (a_white && b_white) return !a.IsOnline || (b.IsOnline && b.AvailableSpace > a.AvailableSpace);
    if (a_white) return false;
    if (b_white) return true;
    const int a_rank = BackupPriorityUtil::getPriorityInt(a.BackupPriority);
    const int b_rank = BackupPriorityUtil::getPriorityInt(b.BackupPriority);
    // Otherwise the higher getPriorityInt rank goes first, then more available space.
    return b_rank > a_rank || (b_rank == a_rank && b.AvailableSpace > a.AvailableSpace);
  };
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    for (std::size_t j = 0; j + 1 < items.size() - i; ++j) {
      if (swap_needed(items[j], items[j + 1])) std::swap(items[j], items[j + 1]);
    }
  }
}

TEST(BackupPcSpaceSort, OrdersByWhiteListOnlineStatePriorityAndSpace) {
  struct Case {
    const char* name;
    std::vector<TTempPcSpace> input;
    std::vector<std::string> expected;
  };
  // In "Alway first", D (space 5) and C (space 1) lead as online "Alway" entries, offline B
  // follows, and High A comes last despite its 900. In the unknown-words case, "bogus" and
  // "Nerver" rank equal, so B's 99 goes before A's 90.
  const std::vector<Case> cases = {
      {"space within a priority", {Pc(kA, "Normal", true, 10), Pc(kB, "Normal", true, 50), Pc(kC, "Normal", true, 30)},
       {kB, kC, kA}},
      {"priority before space", {Pc(kA, "Low", true, 100), Pc(kB, "High", true, 1)}, {kB, kA}},
      {"Alway first, online ones first",
       {Pc(kA, "High", true, 900), Pc(kB, "Alway", false, 900), Pc(kC, "Alway", true, 1), Pc(kD, "Alway", true, 5)},
       {kD, kC, kB, kA}},
      {"equal keys keep their order", {Pc(kA, "Normal", true, 7), Pc(kB, "Normal", false, 7), Pc(kC, "Normal", true, 7)},
       {kA, kB, kC}},
      {"unknown words rank with Nerver", {Pc(kA, "bogus", true, 90), Pc(kB, "Nerver", true, 99), Pc(kC, "Low", true, 1)},
       {kC, kB, kA}},
  };
  for (const Case& c : cases) {
    TTempPcSpaceList list{c.input};
    list.SortSpace();
    EXPECT_EQ(Ids(list), c.expected) << c.name;
  }
}

TEST(BackupPcSpaceSort, MatchesTheAdjacentSwapRuleOnRandomLists) {
  // The fixed seed makes every round repeatable. Spaces range only from 0 to 3, so ties are
  // common.
  std::mt19937 random(7);
  const char* const words[] = {"Alway", "High", "Normal", "Low", "Nerver"};
  for (int round = 0; round < 300; ++round) {
    std::vector<TTempPcSpace> items;
    bool offline_white = false;
    const int count = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < count; ++i) {
      TTempPcSpace pc{std::to_string(i), static_cast<std::int64_t>(random() % 4), random() % 2 == 0,
                      words[random() % 5]};
      // The order among several offline "Alway" computers is not defined.
      if (pc.getIsWhiteList() && !pc.IsOnline) {
        if (offline_white) pc.IsOnline = true;
        offline_white = true;
      }
      items.push_back(pc);
    }
    TTempPcSpaceList list{items};
    list.SortSpace();
    ReferenceSort(items);
    EXPECT_EQ(Ids(list), Ids(TTempPcSpaceList{items})) << "round " << round;
  }
}

// --- reservations ---

TEST(BackupPcSpaceReservation, AddsWhatThePassGaveAwayAndNeverReturnsSpace) {
  // The cases expect the larger of the reported use and total minus remaining, floored at zero.
  // For example, 100, 40, 90 keeps 40 rather than 10, and 100, 80, 60 keeps 80 rather than 40.
  struct Case {
    const char* name;
    std::int64_t total, used, remaining, expected;
  };
  const Case cases[] = {
      {"assigned 30 of 100 free", 100, 0, 70, 30},
      {"nothing assigned", 100, 40, 60, 40},
      {"the peer reported more use meanwhile", 100, 80, 60, 80},
      {"the pass never frees space", 100, 40, 90, 40},
      {"over-used peer stays as reported", 100, 150, 0, 150},
      {"negative figures from a peer", -5, -7, 0, 0},
      {"huge figures do not overflow", INT64_MAX, 0, 0, INT64_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(ReservedUsedSpace(c.total, c.used, c.remaining), c.expected) << c.name;
}

// --- LAN test ---

TEST(BackupLanCheck, JudgesTheRealSubnetAndFailsClosed) {
  // Each adapter entry is an address with its mask. ParseIPv4 is dereferenced directly, since
  // these literals are known to parse.
  const std::vector<platform::BackupIPv4Subnet> adapters = {
      {*BackupLanCheck::ParseIPv4("127.0.0.1"), 0xFF000000u},
      {*BackupLanCheck::ParseIPv4("192.168.1.20"), 0xFFFFFF00u},
      {*BackupLanCheck::ParseIPv4("10.4.0.9"), 0xFFFF0000u},
  };
  struct Case {
    const char* peer;
    const char* own;
    bool expected;
  };
  const Case cases[] = {
      {"192.168.1.77", "192.168.1.20", true},
      {"192.168.2.77", "192.168.1.20", false},  // same first number, other subnet
      {"10.4.200.1", "10.4.0.9", true},
      {"10.5.0.1", "10.4.0.9", false},
      {"127.0.0.3", "127.0.0.2", true},  // an address inside an adapter's subnet
      {"192.168.1.77", "172.16.0.1", false},  // own address on no adapter
      {"", "192.168.1.20", false},
      {"example.org", "192.168.1.20", false},
      {"192.168.1.300", "192.168.1.20", false},
      {"192.168.1.77", "", false},
      {"0.0.0.0", "192.168.1.20", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackupLanCheck::IsSameSubnet(c.peer, c.own, adapters), c.expected) << c.peer << " from " << c.own;
  }
}

// --- the choice for one file ---

struct PeerSpec {
  const char* id;
  const char* priority;
  bool online;
  std::int64_t free;
  // A peer's address defaults to kLanIp unless a case sets another one.
  const char* ip = kLanIp;
};

// Writes under the registry lock. ReadPc with true creates the entry if it is missing. Total is
// free plus 1000 and used is 1000, so the free space equals spec.free. A failed ASSERT returns
// only from this helper.
void FillRegistry(TMyNetPcInfo& registry, const std::vector<PeerSpec>& peers) {
  const auto guard = registry.LockData();
  for (const PeerSpec& spec : peers) {
    TNetPcInfo* pc = registry.ReadPc(spec.id, true);
    ASSERT_NE(pc, nullptr);
    pc->PcName = std::string("name-") + spec.id;
    pc->BackupPriority = spec.priority;
    pc->IsOnline = spec.online;
    pc->TotalSpace = spec.free + 1000;
    pc->UsedSpace = 1000;
    pc->Ip = spec.ip;
  }
}

// IsLanIp stands in for the subnet test: only kLanIp counts as local.
TPcSpaceRules Rules(bool remove_forbid) {
  TPcSpaceRules rules;
  rules.OwnPcID = kOwn;
  rules.IsRemoveForbid = remove_forbid;
  rules.IsLanIp = [](const std::string& ip) { return ip == kLanIp; };
  return rules;
}

class BackupFileChoiceTest : public ::testing::Test {
 protected:
  // RecordingHooks collects the uploads and online notices that ScanFile produces; the hooks are
  // removed when the fixture is destroyed.
  BackupFileChoiceTest() { SetBackupAreaHooks(&hooks_); }
  ~BackupFileChoiceTest() override { SetBackupAreaHooks(nullptr); }

  RecordingHooks hooks_;
};

TEST_F(BackupFileChoiceTest, ChoosesHoldersByPriorityAndSpace) {
  struct Case {
    const char* name;
    std::vector<PeerSpec> peers;
    int copy_count;
    std::int64_t size;
    std::vector<std::pair<const char*, const char*>> copies;
    bool remove_forbid;
    std::vector<std::string> uploads;  // in order
    bool not_enough;
    std::vector<std::string> resumed;
  };
  // The fields are: peers, wanted copies, file size, existing copies with their statuses, whether
  // remote computers are forbidden, the expected uploads in order, the not-enough flag, and the
  // expected online notices.
  const std::vector<Case> cases = {
      {"the two with most space",
       {{kA, "Normal", true, 10 * kGB}, {kB, "Normal", true, 50 * kGB}, {kC, "Normal", true, 30 * kGB}},
       2, kGB, {}, false, {kB, kC}, false, {}},
      {"an offline Alway takes a slot",
       {{kA, "Normal", true, 10 * kGB}, {kB, "Normal", true, 50 * kGB}, {kC, "Normal", true, 30 * kGB},
        {kD, "Alway", false, 100 * kGB}},
       2, kGB, {}, false, {kB}, true, {}},
      {"an Alway without room takes a slot",
       {{kA, "Alway", true, 10 * kMB}, {kB, "Normal", true, 50 * kGB}, {kC, "Normal", true, 30 * kGB}},
       2, kGB, {}, false, {kB}, true, {}},
      {"priority before space", {{kA, "Low", true, 100 * kGB}, {kB, "High", true, kGB}}, 1, 500 * kMB, {}, false,
       {kB}, false, {}},
      {"too little room is skipped", {{kA, "High", true, 100 * kMB}, {kB, "Normal", true, kGB}}, 1, 500 * kMB, {},
       false, {kB}, false, {}},
      {"pending and loaded copies count",
       {{kA, "Normal", true, kGB}, {kB, "Normal", true, kGB}, {kC, "Normal", true, kGB}}, 2, kMB,
       {{kA, "Pending"}, {kB, "Loaded"}}, false, {}, false, {}},
      {"holders are not chosen again", {{kA, "Alway", true, 9 * kGB}, {kB, "Normal", true, kGB}}, 2, kMB,
       {{kA, "Loaded"}}, false, {kB}, false, {}},
      {"remote computers refused whatever their priority",
       {{kA, "Normal", true, 90 * kGB, kRemoteIp}, {kB, "Alway", true, 90 * kGB, kRemoteIp},
        {kC, "Normal", true, kGB, kLanIp}, {kD, "Alway", true, 90 * kGB, ""}},
       2, kMB, {}, true, {kC}, true, {}},
      {"remote computers allowed without the setting", {{kA, "Normal", true, 90 * kGB, kRemoteIp}}, 1, kMB, {},
       false, {kA}, false, {}},
      {"never this computer, even as Alway", {{kOwn, "Alway", true, 900 * kGB}, {kA, "Normal", true, kGB}}, 2, kMB,
       {}, false, {kA}, true, {}},
      {"offline, Nerver and unknown are out",
       {{kA, "Normal", false, 90 * kGB}, {kB, "Nerver", true, 90 * kGB}, {kC, "bogus", true, 90 * kGB}}, 1, kMB, {},
       false, {}, true, {}},
      {"an interrupted copy's holder back online resumes",
       {{kA, "Normal", true, kGB}, {kB, "Normal", false, kGB}}, 2, kMB, {{kA, "Offline"}, {kB, "Offline"}}, false,
       {}, false, {kA}},
      {"a zero-byte file still needs its copies", {{kA, "Normal", true, 0}}, 1, 0, {}, false, {kA}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorded hooks persist across cases, so they are reset before each one.
    hooks_.uploads.clear();
    hooks_.online_notices.clear();
    TMyNetPcInfo registry;
    FillRegistry(registry, c.peers);
    std::vector<std::pair<std::string, std::string>> sent;
    TBackupJobScanEnv env;
    env.Registry = &registry;
    env.Rules = Rules(c.remove_forbid);
    env.SendMsg = [&](const std::string& pc_id, const TMsgBase& message) {
      sent.emplace_back(pc_id, message.getMsgType() + " " + message.getMsgStr());
    };
    TBackupJobScanContext context(env, false);
    TTempPcSpaceList list = TFindTempPcSpace::get(registry, env.Rules);
    TTempBackupFileInfo file;
    file.FileName = "f";
    file.SetFileInfo(c.size, kTime);
    for (const auto& [owner, status] : c.copies) file.AddCopy(owner, status);

    TBackupJobScanner scanner("/r", c.copy_count, list, context);
    scanner.ScanFile("/r/f", file);

    std::vector<std::string> uploaded;
    // Every job must carry the file's path, size, time and the registry name. The chosen
    // computer's available space in the list must also have dropped by the file size.
    for (const TBackupUploadJob& job : hooks_.uploads) {
      uploaded.push_back(job.PcID);
      EXPECT_EQ(job.FilePath, "/r/f");
      EXPECT_EQ(job.FileSize, c.size);
      EXPECT_EQ(job.FileTime, kTime);
      EXPECT_EQ(job.PcName, "name-" + job.PcID);
      // The chosen computer's space is promised for the rest of the pass.
      const auto spec = std::find_if(c.peers.begin(), c.peers.end(), [&](const PeerSpec& p) { return p.id == job.PcID; });
      EXPECT_EQ(list.Find(job.PcID)->AvailableSpace, spec->free - c.size);
    }
    EXPECT_EQ(uploaded, c.uploads);
    EXPECT_EQ(scanner.IsNotEnoughPc, c.not_enough);
    EXPECT_EQ(hooks_.online_notices, c.resumed);
    // Exactly one PcAddPend_DownBackup message goes to each chosen computer, in upload order. Its
    // text carries the own id, position "0", the size, and the path with each slash escaped.
    ASSERT_EQ(sent.size(), c.uploads.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].first, c.uploads[i]);
      EXPECT_EQ(sent[i].second, "PcAddPend_DownBackup {\"PcID\":\"" + std::string(kOwn) +
                                    "\",\"Position\":\"0\",\"FileSize\":\"" + std::to_string(c.size) +
                                    "\",\"UpFilePath\":\"\\/r\\/f\"}");
    }
  }
}

// --- a whole pass ---

class BackupDestinationPassTest : public ::testing::Test {
 protected:
  BackupDestinationPassTest() {
    pc_info_.SetPcInfo(kOwn, "me");
    pc_info_.SetLanInfo("127.0.0.2", "9595");
    PcInfo = &pc_info_;
    MyNetPcInfo = &registry_;
    world_.Settings().TransferSafe.set({false, false});
  }
  ~BackupDestinationPassTest() override {
    MyNetPcInfo = nullptr;
    PcInfo = nullptr;
  }

  // Writes the item's record. Unless `enable` is false, it also sends an enable change through the
  // model.
  void AddItem(const std::string& path, int copies, bool enable = true) {
    TBackupPathReadHandle item(path);
    item.PathType = "Folder";
    item.CopyCount = copies;
    item.Update();
    if (enable) world_.model.AddChange(std::make_unique<TBackupPathEnableInfo>(path));
  }
  // The bool argument is true for a folder and false for a file.
  void AddFile(const std::string& path, std::int64_t size) { TBackupFileReadHandle(path, false, size, kTime).Update(); }
  void AddFolder(const std::string& path) { TBackupFileReadHandle(path, true, 0, kTime).Update(); }
  void Copy(const std::string& path, const char* owner, TCopyStatus status) {
    TBackupCopyAddHandle(path, owner, status).Update();
  }
  // Reads UsedSpace under the lock; ReadPc with false does not create a missing entry.
  std::int64_t Used(const char* id) {
    const auto guard = registry_.LockData();
    return registry_.ReadPc(id, false)->UsedSpace;
  }
  // Maps each owner id of the item to its counted space and file count.
  std::map<std::string, std::pair<std::int64_t, std::int32_t>> Owners(const std::string& item) {
    return world_.Read([&](TMyBackupFileInfo& model) {
      std::map<std::string, std::pair<std::int64_t, std::int32_t>> owners;
      for (const auto& [id, owner] : model.BackupPathInfoHash.at(item)->BackupPathCopyOwnerHash) {
        owners[id] = {owner.OwnerSpace, owner.OwnerFileCount};
      }
      return owners;
    });
  }
  // Waits (bounded) for the worker to report its queue empty `count` times.
  void WaitForPassesEnded(int count) {
    const auto deadline = std::chrono::steady_clock::now() + backup_test::kHangGuard;
    while (world_.hooks.CloudInfoUpgrades() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(world_.hooks.CloudInfoUpgrades(), count);
    world_.Settle();
  }

  BackupWorld world_;
  TPcInfo pc_info_;
  TMyNetPcInfo registry_;
};

// "/r/a" (100) needs one more copy, and since A holds it, B gets it. "/r/sub/b" (200) goes to both
// A and B. "/r/sub/c" already has two copies. The own computer is never chosen even as "Alway", so
// A uses 1000 + 200 and B uses 1000 + 100 + 200.
TEST_F(BackupDestinationPassTest, WholeItemPassQueuesCopiesReservesSpaceAndCountsOwners) {
  AddItem("/r", 2);
  AddFile("/r/a", 100);
  AddFolder("/r/sub");
  AddFile("/r/sub/b", 200);
  AddFile("/r/sub/c", 50);
  world_.Settle();
  Copy("/r/a", kA, TCopyStatus::Loaded);
  Copy("/r/sub/c", kA, TCopyStatus::Loaded);
  Copy("/r/sub/c", kB, TCopyStatus::Loaded);
  FillRegistry(registry_, {{kA, "Normal", true, 10000, "127.0.0.3"},
                           {kB, "Normal", true, 9000, "127.0.0.4"},
                           {kOwn, "Alway", true, 90000, "127.0.0.2"}});
  world_.Settle();

  TMyBackupJobScanInfo queue;
  MyBackupJobScanInfo = &queue;
  world_.hooks.route_job_scans = true;
  // As a finished source scan asks for it.
  world_.model.AddChange(std::make_unique<TBackupPathFreeScanJobInfo>("/r", "BackupNowClick"));
  WaitForPassesEnded(1);
  queue.StopJobScan();
  MyBackupJobScanInfo = nullptr;

  std::set<std::pair<std::string, std::string>> uploads;
  for (const TBackupUploadJob& job : world_.hooks.uploads) uploads.emplace(job.PcID, job.FilePath);
  const std::set<std::pair<std::string, std::string>> expected = {{kB, "/r/a"}, {kA, "/r/sub/b"}, {kB, "/r/sub/b"}};
  EXPECT_EQ(uploads, expected);
  EXPECT_EQ(world_.hooks.uploads.size(), expected.size());

  EXPECT_EQ(Used(kA), 1000 + 200);
  EXPECT_EQ(Used(kB), 1000 + 300);
  EXPECT_EQ(Used(kOwn), 1000);

  using Owner = std::pair<std::int64_t, std::int32_t>;
  // Owner totals count Loaded copies only: A holds a and c (100 + 50 across 2 files), and B holds
  // c (50 across 1 file). The new Pending copies are not counted.
  EXPECT_EQ(Owners("/r"), (std::map<std::string, Owner>{{kA, {150, 2}}, {kB, {50, 1}}}));
  EXPECT_FALSE(world_.Read([](TMyBackupFileInfo& model) { return model.BackupPathInfoHash.at("/r")->IsNotEnoughPc; }));
  EXPECT_EQ(world_.Read([](TMyBackupFileInfo& model) {
              const auto b = MyBackupInfoRead::ReadBackupFileInfo(model, "/r/sub/b");
              return b.File ? MyBackupInfoRead::ReadShowBackupStatus(*b.File) : std::string("none");
            }),
            "Pending");
}

// The item wants 3 copies, but only A, which already holds "/r/a", and B exist. B gets the one
// upload and the item is flagged short.
TEST_F(BackupDestinationPassTest, ShortOfComputersFlagsTheItemAndADisabledItemClearsIt) {
  AddItem("/r", 3);
  AddFile("/r/a", 100);
  world_.Settle();
  Copy("/r/a", kA, TCopyStatus::Loaded);
  FillRegistry(registry_, {{kA, "Normal", true, 10000, "127.0.0.3"}, {kB, "Normal", true, 10000, "127.0.0.4"}});
  world_.Settle();

  TMyBackupJobScanInfo queue(false);
  MyBackupJobScanInfo = &queue;
  queue.AddScanPath("/r", true);
  queue.RunWaiting();
  world_.Settle();
  ASSERT_EQ(world_.hooks.uploads.size(), 1u);
  EXPECT_EQ(world_.hooks.uploads[0].PcID, kB);
  EXPECT_TRUE(world_.Read([](TMyBackupFileInfo& model) { return model.BackupPathInfoHash.at("/r")->IsNotEnoughPc; }));
  EXPECT_EQ(Owners("/r").size(), 1u);
  EXPECT_EQ(world_.hooks.CloudInfoUpgrades(), 1);

  // The item goes missing: no jobs, no owners, no flag.
  world_.model.AddChange(std::make_unique<TBackupPathDisableInfo>("/r"));
  world_.Settle();
  world_.hooks.uploads.clear();
  queue.AddScanPath("/r", true);
  queue.RunWaiting();
  world_.Settle();
  EXPECT_TRUE(world_.hooks.uploads.empty());
  EXPECT_TRUE(Owners("/r").empty());
  EXPECT_FALSE(world_.Read([](TMyBackupFileInfo& model) { return model.BackupPathInfoHash.at("/r")->IsNotEnoughPc; }));
  MyBackupJobScanInfo = nullptr;
}

TEST_F(BackupDestinationPassTest, PassCutShortAtShutdownKeepsTheOwnerTotals) {
  AddItem("/r", 1);
  AddFile("/r/a", 100);
  AddFile("/r/b", 100);
  world_.Settle();
  Copy("/r/a", kA, TCopyStatus::Loaded);
  Copy("/r/b", kA, TCopyStatus::Loaded);
  FillRegistry(registry_, {{kA, "Normal", true, 10000, "127.0.0.3"}});
  world_.Settle();
  TBackupJobScanEnv env = TBackupJobScanEnv::Current();
  {
    TBackupJobScanContext context(env, true);
    TRootPathJobScanner(std::string("/r"), context).Update();
  }
  world_.Settle();
  using Owner = std::pair<std::int64_t, std::int32_t>;
  ASSERT_EQ(Owners("/r"), (std::map<std::string, Owner>{{kA, {200, 2}}}));

  int steps = 0;
  // IsRun is true only on its first call, so the second pass stops after one file. The owner
  // totals from the complete pass must survive that cut.
  env.IsRun = [&steps] { return ++steps < 2; };  // stops after the first file
  TBackupJobScanContext context(env, true);
  TRootPathJobScanner(std::string("/r"), context).Update();
  world_.Settle();
  EXPECT_TRUE(context.Stopped());
  EXPECT_EQ(Owners("/r"), (std::map<std::string, Owner>{{kA, {200, 2}}}));
}

TEST_F(BackupDestinationPassTest, PathPassCoversOneFolderOnly) {
  AddItem("/r", 1);
  AddFile("/r/a", 100);
  AddFolder("/r/sub");
  AddFile("/r/sub/b", 200);
  FillRegistry(registry_, {{kA, "Normal", true, 10000, "127.0.0.3"}});
  world_.Settle();

  // Only "/r/sub" is scanned, so "/r/a" gets no copy. The duplicate request adds no second scan.
  TMyBackupJobScanInfo queue(false);
  MyBackupJobScanInfo = &queue;
  queue.AddScanPath("/r/sub", false);
  queue.AddScanPath("/r/sub", false);  // a duplicate while waiting adds nothing
  queue.RunWaiting();
  world_.Settle();
  // Scanning the file itself finds the Pending copy made by the folder pass, so no second upload
  // is queued, and A's use stays at 1000 + 200.
  queue.AddScanPath("/r/sub/b", false);  // a file: its copy is there now
  queue.RunWaiting();
  world_.Settle();
  MyBackupJobScanInfo = nullptr;
  ASSERT_EQ(world_.hooks.uploads.size(), 1u);
  EXPECT_EQ(world_.hooks.uploads[0].FilePath, "/r/sub/b");
  EXPECT_EQ(Used(kA), 1000 + 200);
}

}  // namespace
}  // namespace hw
