/*
 * Tests for building and reading LAN discovery announcements. MakeLanBroadcastText wraps a
 * TLanBroadcastMsg in an envelope whose MsgType is "13". ReadLanBroadcast takes the received text,
 * the source address and this group's MD5, and returns a peer only when the text is well formed,
 * within kMaxLanBroadcastText, of the right edition and group, and names its own source with a
 * usable port and PC ID. FillAnnouncement gives every case the same sound announcement, and each
 * table case then changes one field or one argument.
 */
#include "net/lan/lan_broadcast_text.h"

#include <gtest/gtest.h>

#include <string>

#include "net/msg/msg_util.h"

namespace hw {
namespace {

// The group hash both sends and receives in the default case; the tests only compare it as given.
const std::string kGroupMd5 = "0CC175B9C0F1B6A831C399E269772661";

// Fills every field with a value that passes each check; Ip equals the source address the cases
// pass by default.
void FillAnnouncement(TLanBroadcastMsg& content) {
  content.iPcID = "00AABBCCDDEE";
  content.iIp = "10.231.0.2";
  content.iPort = "9595";
  // The name carries non-ASCII bytes to show they reach the peer unchanged.
  content.iPcName = "Kitchen \xE6\x96\x87";
  content.iCloudIDNumMD5 = kGroupMd5;
}

// The content alone, without the envelope, so the order of its members can be checked.
std::string AnnouncementContent() {
  TLanBroadcastMsg content;
  FillAnnouncement(content);
  return content.getMsgStr();
}

TEST(LanBroadcastText, TheEnvelopeCarriesEditionThirteenAndTheContentInWireOrder) {
  TLanBroadcastMsg announcement;
  FillAnnouncement(announcement);
  const std::string text = MakeLanBroadcastText(announcement);
  // rfind with position 0 can only match at the start, so this is a prefix check on the envelope.
  EXPECT_EQ(text.rfind("{\"MsgType\":\"13\",\"MsgStr\":", 0), 0u) << text;
  const std::string content = AnnouncementContent();
  EXPECT_LT(content.find("\"PcID\""), content.find("\"Ip\""));
  EXPECT_LT(content.find("\"Port\""), content.find("\"PcName\""));
  EXPECT_LT(content.find("\"PcName\""), content.find("\"CloudIDNumMD5\""));

  // The source equals the announced Ip and the group hash matches, so the announcement must be
  // taken.
  const auto peer = ReadLanBroadcast(text, "10.231.0.2", kGroupMd5);
  ASSERT_TRUE(peer);
  EXPECT_EQ(peer->PcID, "00AABBCCDDEE");
  EXPECT_EQ(peer->PcName, "Kitchen \xE6\x96\x87");
  EXPECT_EQ(peer->Ip, "10.231.0.2");
  EXPECT_EQ(peer->Port, "9595");
}

TEST(LanBroadcastText, OnlyAnnouncementsOfThisGroupFromTheAddressTheyNameAreTaken) {
  struct Case {
    const char* what;
    std::string msg_type;
    // A plain function pointer; the captureless lambdas in the table convert to it.
    void (*change)(TLanBroadcastMsg&);
    std::string source_ip;
    std::string own_md5;
    bool taken;
  };
  // Leaves the announcement exactly as FillAnnouncement made it.
  const auto same = [](TLanBroadcastMsg&) {};
  // "+13" is taken while "thirteen" and "" are not, so the edition is read as a number. An empty
  // own hash matches only an empty announced hash, so both sides must have the security ID off.
  const Case cases[] = {
      {"a sound announcement", "13", same, "10.231.0.2", kGroupMd5, true},
      {"edition with a sign", "+13", same, "10.231.0.2", kGroupMd5, true},
      {"older edition", "12", same, "10.231.0.2", kGroupMd5, false},
      {"edition not a number", "thirteen", same, "10.231.0.2", kGroupMd5, false},
      {"edition missing", "", same, "10.231.0.2", kGroupMd5, false},
      {"another security ID", "13", same, "10.231.0.2", "92EB5FFEE6AE2FEC3AD71C777531578F", false},
      {"security ID off here, on there", "13", same, "10.231.0.2", "", false},
      {"security ID on here, off there", "13", [](TLanBroadcastMsg& m) { m.iCloudIDNumMD5.clear(); }, "10.231.0.2",
       kGroupMd5, false},
      {"security ID off on both", "13", [](TLanBroadcastMsg& m) { m.iCloudIDNumMD5.clear(); }, "10.231.0.2", "",
       true},
      {"announced address is not the source", "13", same, "10.231.0.3", kGroupMd5, false},
      {"source unknown", "13", same, "", kGroupMd5, false},
      {"announced address is a name", "13", [](TLanBroadcastMsg& m) { m.iIp = "example.org"; }, "example.org",
       kGroupMd5, false},
      {"port zero", "13", [](TLanBroadcastMsg& m) { m.iPort = "0"; }, "10.231.0.2", kGroupMd5, false},
      {"port too large", "13", [](TLanBroadcastMsg& m) { m.iPort = "65536"; }, "10.231.0.2", kGroupMd5, false},
      {"port not a number", "13", [](TLanBroadcastMsg& m) { m.iPort = "95x"; }, "10.231.0.2", kGroupMd5, false},
      {"computer ID too short", "13", [](TLanBroadcastMsg& m) { m.iPcID = "00AABB"; }, "10.231.0.2", kGroupMd5,
       false},
      {"computer ID with a path in it", "13", [](TLanBroadcastMsg& m) { m.iPcID = "../../AABBCC"; }, "10.231.0.2",
       kGroupMd5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLanBroadcastMsg content;
    FillAnnouncement(content);
    c.change(content);
    // Builds the envelope through MsgUtil::getMsg so that editions other than 13 can be sent.
    const std::string text = MsgUtil::getMsg(c.msg_type, content.getMsgStr());
    // has_value is compared with the expected outcome, so an accepted case also fails when it is
    // wrongly refused.
    EXPECT_EQ(ReadLanBroadcast(text, c.source_ip, c.own_md5).has_value(), c.taken);
  }
}

TEST(LanBroadcastText, MalformedOrOversizedTextsAreIgnored) {
  const std::string sound = MsgUtil::getMsg("13", AnnouncementContent());
  const std::string cases[] = {
      "",
      "not json",
      "{\"MsgType\":\"13\"}",                           // no content
      "{\"MsgType\":\"13\",\"MsgStr\":\"not json\"}",   // content not an object
      "[1,2,3]",
      sound.substr(0, sound.size() / 2),                // cut short
      sound + std::string(kMaxLanBroadcastText, ' '),   // valid JSON, beyond any datagram
  };
  for (const std::string& text : cases) {
    // The trace is cut to 60 characters because the last case is longer than kMaxLanBroadcastText.
    SCOPED_TRACE(text.substr(0, 60));
    EXPECT_FALSE(ReadLanBroadcast(text, "10.231.0.2", kGroupMd5));
  }
}

}  // namespace
}  // namespace hw
