/*
 * Tests the XML side of the peer registry. Each write command puts its values as child texts under
 * one "cn" item per peer, keyed by attribute "k", in the bc/mnpi/nph list, and TNetPcXmlRead turns
 * that list back into a TMyNetPcInfo. Each test starts from a fresh document made by
 * MyXmlUtil::IniXml and from a cleared global IsNetPcXmlReadCompleted flag, which the reader sets
 * once its commands have run. The tests cover node names and text forms, the rules for items and
 * copy owners, refused keys, a full round trip, defaults for bad values and the bound on stored
 * peers.
 */
#include "net/registry/net_pc_xml.h"

#include <cstdio>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "core/process/process_flags.h"
#include "core/xml_store/xml_nodes.h"
#include "core/xml_store/xml_util.h"
#include "net/registry/net_pc_change_infos.h"
#include "net/registry/net_pc_xml_read.h"
#include "registry_test_support.h"

namespace hw {
namespace {

using registry_test::Drain;

// Both IDs are twelve hex digits, like every ID these tests expect to be stored; "not-an-id",
// "../evil" and "" are refused.
constexpr const char* kAnn = "00AABBCCDDEE";
constexpr const char* kBob = "001122334455";

// pugixml's children() walks every child node of any type, so text or comment nodes would be
// counted as well.
std::size_t CountChildren(pugi::xml_node node) {
  return static_cast<std::size_t>(std::distance(node.children().begin(), node.children().end()));
}

// The fields cover the awkward text forms: a hint holding <, & and quotes, a space above the
// 32-bit range (5000000000), and a true flag, which the writer stores as "-1".
TNetPcBackupPathInfo Item(const std::string& path) {
  TNetPcBackupPathInfo item;
  item.FullPath = path;
  item.PathType = "Folder";
  item.IsEncrypt = true;
  item.PasswordMD5 = "0C9A8074F8640985DA6ABE73BA57ACCD";
  item.PasswordHint = "the usual <one> & \"more\"";
  item.FolderSpace = 5000000000;
  item.FileCount = 12;
  item.CopyCount = 2;
  return item;
}

class NetPcXmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MyXmlUtil::IniXml(doc);
    // The flag is global, so it is cleared on both sides of each test to stop one test's read from
    // passing the next test's check.
    IsNetPcXmlReadCompleted = false;
  }
  void TearDown() override { IsNetPcXmlReadCompleted = false; }

  // MyXmlNodes.NetPcHash points into doc once IniXml has run, as the first test's direct walk
  // along bc/mnpi/nph confirms.
  pugi::xml_node PcNode(const char* pc_id) { return MyXmlUtil::FindListChild(MyXmlNodes.NetPcHash, pc_id); }

  // Reads the document into `registry` and waits until the reader's commands ran.
  void ReadInto(TMyNetPcInfo& registry, DateTime now = FromDayCount(45000)) {
    // The reader takes a clock, and values it cannot read, such as a missing last-online time,
    // fall back to what this clock returns.
    TNetPcXmlRead(registry, [now] { return now; }).Update();
    Drain(registry);
    EXPECT_TRUE(IsNetPcXmlReadCompleted);
  }

  pugi::xml_document doc;
};

// Commands touch only their own children, so eleven commands on one ID leave exactly one "cn" item
// holding all of their values.
TEST_F(NetPcXmlTest, EachCommandWritesItsOwnNodesUnderTheComputersItem) {
  TNetPcAddXml(kAnn, "ann").Update();
  TNetPcSocketXml(kAnn, "192.168.1.7", "9595").Update();
  TNetPcReachXml(kAnn, true).Update();
  TNetPcBeReachXml(kAnn, false).Update();
  TNetPcOnlineTimeXml(kAnn, FromDayCount(45000.5)).Update();
  TNetPcBackupPriorityXml(kAnn, "High").Update();
  TNetPcCloudSpaceXml(kAnn, 1, 2, 3).Update();
  TNetPcCloudConfigXml(kAnn, true, "MD5", 4).Update();
  TNetPcCloudInputIvPasswordXml(kAnn, "ENTERED").Update();
  TNetPcBackupPathAddXml(kAnn, Item("C:\\Photos")).Update();
  TNetPcBackupPathCopyOwnerAddXml(kAnn, "C:\\Photos", kBob, 77).Update();

  pugi::xml_node list = doc.child("bc").child("mnpi").child("nph");
  ASSERT_EQ(CountChildren(list), 1u);
  pugi::xml_node pc = list.child("cn");
  EXPECT_STREQ(pc.attribute("k").value(), kAnn);
  // Booleans become "-1" for true and "0" for false, and the day count keeps its fraction, so
  // 45000.5 is stored as "45000.5".
  const std::pair<const char*, const char*> values[] = {
      {"pi", kAnn}, {"pn", "ann"},  {"ip", "192.168.1.7"}, {"pt", "9595"}, {"rh", "-1"},   {"brh", "0"},
      {"lot", "45000.5"}, {"bp", "High"}, {"us", "1"},     {"ts", "2"},    {"bs", "3"},    {"ifv", "-1"},
      {"ipwm", "MD5"},    {"cc", "4"},    {"iipm", "ENTERED"},
  };
  for (const auto& [name, value] : values) EXPECT_STREQ(pc.child_value(name), value) << name;

  // Backup paths sit in a nested "npbpl" list keyed by full path, and each path's copy owners in a
  // further "col" list keyed by owner ID.
  pugi::xml_node item = pc.child("npbpl").child("cn");
  EXPECT_STREQ(item.attribute("k").value(), "C:\\Photos");
  const std::pair<const char*, const char*> item_values[] = {
      {"fp", "C:\\Photos"}, {"pt", "Folder"}, {"ie", "-1"}, {"pwm", "0C9A8074F8640985DA6ABE73BA57ACCD"},
      {"pwh", "the usual <one> & \"more\""}, {"fs", "5000000000"}, {"fc", "12"}, {"pcc", "2"},
  };
  for (const auto& [name, value] : item_values) EXPECT_STREQ(item.child_value(name), value) << name;
  pugi::xml_node owner = item.child("col").child("cn");
  EXPECT_STREQ(owner.attribute("k").value(), kBob);
  EXPECT_STREQ(owner.child_value("co"), kBob);
  EXPECT_STREQ(owner.child_value("os"), "77");
}

// An owner is added only under a stored path and only with a computer ID, so the owners for
// "/missing" and "not-an-id" are dropped. Re-adding a path replaces its item along with its
// owners, and the clear command empties the path list.
TEST_F(NetPcXmlTest, ItemsAreClearedReplacedWithoutOwnersAndOwnersNeedAStoredItem) {
  TNetPcBackupPathAddXml(kAnn, Item("/a")).Update();
  TNetPcBackupPathCopyOwnerAddXml(kAnn, "/a", kBob, 1).Update();
  TNetPcBackupPathCopyOwnerAddXml(kAnn, "/missing", kBob, 1).Update();
  TNetPcBackupPathCopyOwnerAddXml(kAnn, "/a", "not-an-id", 1).Update();
  pugi::xml_node paths = PcNode(kAnn).child("npbpl");
  ASSERT_EQ(CountChildren(paths), 1u);
  EXPECT_EQ(CountChildren(paths.child("cn").child("col")), 1u);

  // Item sets no owners, so rewriting "/a" removes the one owner stored before.
  TNetPcBackupPathAddXml(kAnn, Item("/a")).Update();
  EXPECT_EQ(CountChildren(paths.child("cn").child("col")), 0u);

  TNetPcBackupPathAddXml(kAnn, Item("/b")).Update();
  TNetPcBackupPathClearXml(kAnn).Update();
  EXPECT_EQ(CountChildren(paths), 0u);
}

// A key of "../evil" or an empty string is refused before any node is added.
TEST_F(NetPcXmlTest, TextsThatAreNotComputerIDsAreNotStored) {
  TNetPcAddXml("../evil", "x").Update();
  TNetPcAddXml("", "x").Update();
  EXPECT_EQ(CountChildren(MyXmlNodes.NetPcHash), 0u);
}

// Every change is applied twice, once to an in-memory registry and once as an XML command. The
// registry read back from the XML must then equal the original at full depth, backup paths and
// owners included. Both peers get the same base fields, and only kAnn gets a priority and paths.
TEST_F(NetPcXmlTest, TheReaderRebuildsWhatTheCommandsStored) {
  TMyNetPcInfo original;
  const DateTime seen = FromDayCount(44999.25);
  // The registry runs its change later on its own queue, so Drain is needed before the comparison;
  // the XML command runs at once.
  const auto both = [&](std::unique_ptr<TNetPcChangeInfo> change, std::unique_ptr<TChangeInfo> xml) {
    original.AddChange(std::move(change));
    xml->Update();
  };
  for (const char* id : {kAnn, kBob}) {
    both(std::make_unique<TNetPcAddInfo>(id, std::string("name of ") + id), std::make_unique<TNetPcAddXml>(id, std::string("name of ") + id));
    both(std::make_unique<TNetPcSocketInfo>(id, "10.0.0.2", "9595"), std::make_unique<TNetPcSocketXml>(id, "10.0.0.2", "9595"));
    both(std::make_unique<TNetPcOnlineTimeInfo>(id, seen), std::make_unique<TNetPcOnlineTimeXml>(id, seen));
    // 20000000000 makes the round trip carry a total space beyond the 32-bit range.
    both(std::make_unique<TNetPcCloudSpaceInfo>(id, 10, 20000000000, 30), std::make_unique<TNetPcCloudSpaceXml>(id, 10, 20000000000, 30));
    both(std::make_unique<TNetPcCloudConfigInfo>(id, true, "IVMD5", 3), std::make_unique<TNetPcCloudConfigXml>(id, true, "IVMD5", 3));
  }
  both(std::make_unique<TNetPcBackupPriorityInfo>(kAnn, "Alway"), std::make_unique<TNetPcBackupPriorityXml>(kAnn, "Alway"));
  for (const char* path : {"C:\\Photos", "/home/ann/Music"}) {
    both(std::make_unique<TNetPcBackupPathAddInfo>(kAnn, Item(path)), std::make_unique<TNetPcBackupPathAddXml>(kAnn, Item(path)));
    both(std::make_unique<TNetPcBackupPathCopyOwnerAddInfo>(kAnn, path, kBob, 123),
         std::make_unique<TNetPcBackupPathCopyOwnerAddXml>(kAnn, path, kBob, 123));
  }
  Drain(original);

  TMyNetPcInfo rebuilt;
  ReadInto(rebuilt);
  EXPECT_EQ(rebuilt.ReadAllPc(NetPcDepth::WithBackupPaths), original.ReadAllPc(NetPcDepth::WithBackupPaths));
}

// Hand-built items model damaged data. "lots" and "" read as 0, a missing last-online time becomes
// the reader's clock (45100 here), and a missing priority becomes "Normal". A stored "-1" reach
// still reads as not reached. The item with no "pi" child is skipped, so only two of the three
// items load.
TEST_F(NetPcXmlTest, TheReaderTakesDefaultsForMissingOrUnreadableValues) {
  pugi::xml_node pc = MyXmlUtil::AddListChild(MyXmlNodes.NetPcHash, kAnn);
  MyXmlUtil::AddChild(pc, "pi", kAnn);
  MyXmlUtil::AddChild(pc, "us", "lots");
  MyXmlUtil::AddChild(pc, "cc", "");
  MyXmlUtil::AddChild(pc, "rh", "-1");   // reach is learnt afresh each cycle
  MyXmlUtil::AddChild(pc, "ifv", "-1");
  pugi::xml_node bob = MyXmlUtil::AddListChild(MyXmlNodes.NetPcHash, kBob);
  MyXmlUtil::AddChild(bob, "pi", kBob);
  // The reader accepts a comma as the decimal mark, so "45000,5" reads as day count 45000.5.
  MyXmlUtil::AddChild(bob, "lot", "45000,5");  // written with a comma by a regional setting
  MyXmlUtil::AddChild(bob, "bp", "Low");
  pugi::xml_node nameless = MyXmlUtil::AddListChild(MyXmlNodes.NetPcHash, "00CCCCCCCCCC");
  MyXmlUtil::AddChild(nameless, "pn", "no pi: skipped");

  TMyNetPcInfo registry;
  const DateTime now = FromDayCount(45100);
  ReadInto(registry, now);
  ASSERT_EQ(registry.PcCount(), 2u);
  const TNetPcInfo ann = *registry.ReadOnePc(kAnn, NetPcDepth::WithBackupPaths);
  EXPECT_EQ(ann.LastOnlineTime, now);
  EXPECT_EQ(ann.UsedSpace, 0);
  EXPECT_EQ(ann.CopyCount, 0);
  EXPECT_EQ(ann.BackupPriority, "Normal");
  EXPECT_FALSE(ann.IsReach);
  EXPECT_TRUE(ann.IsFileVisible);
  const TNetPcInfo bob_read = *registry.ReadOnePc(kBob, NetPcDepth::WithBackupPaths);
  EXPECT_EQ(bob_read.LastOnlineTime, FromDayCount(45000.5));
  EXPECT_EQ(bob_read.BackupPriority, "Low");
}

// kMaxNetPcCount + 1 distinct IDs are added, and the last one is refused because the list is full.
// An ID that is already stored can still be changed.
TEST_F(NetPcXmlTest, TheStoredComputersStopAtTheRegistryBound) {
  for (std::size_t n = 0; n <= kMaxNetPcCount; ++n) {
    char id[13];
    // %012zX fills twelve characters plus the terminator, exactly the 13-byte buffer; n = 26 gives
    // "00000000001A".
    std::snprintf(id, sizeof id, "%012zX", n);
    TNetPcAddXml(id, "pc").Update();
  }
  EXPECT_EQ(CountChildren(MyXmlNodes.NetPcHash), kMaxNetPcCount);
  TNetPcAddXml("000000000000", "renamed").Update();  // a known one still changes
  EXPECT_STREQ(PcNode("000000000000").child_value("pn"), "renamed");
}

}  // namespace
}  // namespace hw
