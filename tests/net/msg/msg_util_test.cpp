/*
 * Tests the wire format of messages. A message line is a JSON envelope with MsgType and MsgStr,
 * where MsgStr holds the message's own JSON content as a string. Lists of content strings are
 * joined with <Split> at one level and <Split_Two> at a second. TMsgInfo reads the envelope,
 * SetMsgStr reads the content, and MsgUtil builds and splits both. The tests trace the escaping
 * through a nested relay and show that separators inside data survive a round trip.
 */
#include "net/msg/msg_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/msg/msg_info.h"
#include "net/msg/msgs_cloud_pc.h"
#include "net/msg/msgs_pc_status.h"
#include "net/msg/msgs_search.h"
#include "net/msg/msgs_send_client.h"

namespace hw {
namespace {

using Items = std::vector<std::string>;

TEST(MsgEnvelope, MessageLineIsTheEnvelopeOfTypeAndContent) {
  TPcOfflineMsg message;
  message.iPcID = "p/1";
  // The slash is written as \/ in the content; the envelope escapes it once more, so it appears as
  // \\\/ in the full line.
  EXPECT_EQ(message.getMsgStr(), R"({"PcID":"p\/1"})");
  EXPECT_EQ(message.getMsg(), R"({"MsgType":"PcStatus_Offline","MsgStr":"{\"PcID\":\"p\\\/1\"}"})");
  EXPECT_EQ(MsgUtil::getMsg("PcStatus_Offline", message.getMsgStr()), message.getMsg());

  TMsgInfo envelope;
  envelope.SetMsg(message.getMsg());
  EXPECT_EQ(envelope.iMsgType, "PcStatus_Offline");
  EXPECT_EQ(envelope.iMsgStr, R"({"PcID":"p\/1"})");
  TPcOfflineMsg read;
  read.SetMsgStr(envelope.iMsgStr);
  EXPECT_EQ(read.iPcID, "p/1");
}

TEST(MsgEnvelope, RelayedLineNestsTheWholeInnerLine) {
  TPcOfflineMsg inner;
  inner.iPcID = "p/1";
  TSendClientMsg relay;
  relay.iSendMsgStr = inner.getMsg();
  relay.iTargetPcID = "t2";
  const std::string line = relay.getMsg();
  // Four levels of nesting: inner content, inner envelope, relay content, outer envelope. Each
  // level doubles the backslashes and adds one, so the slash after p goes 1, 3, 7, 15 backslashes,
  // and the quotes go 0, 1, 3, 7.
  EXPECT_EQ(line,
            R"({"MsgType":"SendClientMsg_SendPc","MsgStr":"{\"SendMsgStr\":\"{\\\"MsgType\\\":\\\"PcStatus_Offline\\\",)"
            R"(\\\"MsgStr\\\":\\\"{\\\\\\\"PcID\\\\\\\":\\\\\\\"p\\\\\\\\\\\\\\\/1\\\\\\\"}\\\"}\",\"TargetPcID\":\"t2\"}"})");

  // The master reads only the outer envelope and passes the inner line on unchanged.
  TMsgInfo outer;
  // Reading the outer envelope and the relay content undoes exactly two levels, so iSendMsgStr
  // comes back byte for byte as the inner line.
  outer.SetMsg(line);
  TSendClientMsg read_relay;
  read_relay.SetMsgStr(outer.iMsgStr);
  EXPECT_EQ(read_relay.iTargetPcID, "t2");
  EXPECT_EQ(read_relay.iSendMsgStr, inner.getMsg());

  TMsgInfo inner_envelope;
  inner_envelope.SetMsg(read_relay.iSendMsgStr);
  TPcOfflineMsg read_inner;
  read_inner.SetMsgStr(inner_envelope.iMsgStr);
  EXPECT_EQ(read_inner.iPcID, "p/1");
}

TEST(MsgEnvelope, ALineThatIsNoEnvelopeLeavesTheFieldsAlone) {
  TMsgInfo envelope;
  envelope.SetMsgInfo("kept", "also kept");
  // SetMsg on text that isn't an envelope keeps the earlier fields, so a caller can't rely on them
  // being cleared.
  envelope.SetMsg("PcStatus_Online");
  EXPECT_EQ(envelope.iMsgType, "kept");
  EXPECT_EQ(envelope.iMsgStr, "also kept");
}

TEST(MsgList, SplitsAndJoinsAtSplit) {
  // Joining onto an empty list gives the item alone, with no leading separator.
  EXPECT_EQ(MsgUtil::AddMsg("", "a"), "a");
  EXPECT_EQ(MsgUtil::getMsgList("a"), Items{"a"});
  EXPECT_EQ(MsgUtil::AddMsg("a", "b"), "a<Split>b");
  EXPECT_EQ(MsgUtil::getMsgList(MsgUtil::AddMsg(MsgUtil::AddMsg("a", "b"), "c")), (Items{"a", "b", "c"}));
  EXPECT_TRUE(MsgUtil::getMsgList("").empty());
  // Empty pieces from leading, trailing or doubled separators are dropped.
  EXPECT_EQ(MsgUtil::getMsgList("<Split>a<Split><Split>b<Split>"), (Items{"a", "b"}));
  // The two levels do not see each other's separators.
  EXPECT_EQ(MsgUtil::AddLevelTwoMsg("", "a"), "a");
  EXPECT_EQ(MsgUtil::AddLevelTwoMsg("a", "b"), "a<Split_Two>b");
  EXPECT_EQ(MsgUtil::getLevelTwoMsgList("a<Split_Two>b"), (Items{"a", "b"}));
  // A level-one split leaves a level-two separator inside its item.
  EXPECT_EQ(MsgUtil::getMsgList("a<Split_Two>b"), Items{"a<Split_Two>b"});
  EXPECT_TRUE(MsgUtil::getLevelTwoMsgList("").empty());
}

TEST(MsgList, BackupPathListCarriesOwnerListsOneLevelDown) {
  std::string list;
  // Two items, each with two owner entries nested one level down; every owner entry repeats its
  // item's path, and both paths contain a separator.
  for (const std::string path : {"/home/a<Split>b", "C:\\c<Split_Two>d"}) {
    std::string owners;
    for (const std::string owner : {"o1", "o2"}) {
      TCloudBackupPathOwnerAddMsg entry;
      entry.iFullPath = path;
      entry.iCopyOwner = owner;
      owners = MsgUtil::AddLevelTwoMsg(owners, entry.getMsgStr());
    }
    TCloudBackupPathAddMsg item;
    item.iFullPath = path;
    item.iCopyOwnerAddMsgListMsg = owners;
    list = MsgUtil::AddMsg(list, item.getMsgStr());
  }
  TRefreshCloudBackupPathMsg sent;
  sent.iBackupPathAddMsgList = list;
  TRefreshCloudBackupPathMsg received;
  received.SetMsgStr(sent.getMsgStr());

  // Separators inside paths do not split: the writer never leaves a raw "<".
  const auto items = MsgUtil::getMsgList(received.iBackupPathAddMsgList);
  ASSERT_EQ(items.size(), 2u);
  const char* paths[] = {"/home/a<Split>b", "C:\\c<Split_Two>d"};
  for (std::size_t i = 0; i < items.size(); ++i) {
    TCloudBackupPathAddMsg item;
    item.SetMsgStr(items[i]);
    EXPECT_EQ(item.iFullPath, paths[i]);
    const auto owners = MsgUtil::getLevelTwoMsgList(item.iCopyOwnerAddMsgListMsg);
    ASSERT_EQ(owners.size(), 2u);
    TCloudBackupPathOwnerAddMsg owner;
    // owners[1] is o2, so the level-two list keeps the order the entries were added in.
    owner.SetMsgStr(owners[1]);
    EXPECT_EQ(owner.iFullPath, paths[i]);
    EXPECT_EQ(owner.iCopyOwner, "o2");
  }
}

}  // namespace
}  // namespace hw
