/*
 * Tests the LAN broadcast changes. TSendLanBroadcast announces this computer through frmBroadcast
 * and, when it cannot, falls back to queueing a ping to itself. TRevLanBroadcast queues a ping for
 * an announcement that passes its checks, and TMyMasterAccept bounds the raw texts it queues.
 * Pings are counted on the connection queue rather than sent.
 */
#include "net/lan/lan_broadcast_changes.h"

#include <gtest/gtest.h>

#include "core/settings/settings_singletons.h"
#include "lan_test_support.h"
#include "net/election/master_queues.h"
#include "net/identity/pc_info.h"
#include "net/lan/lan_broadcast_text.h"
#include "net/msg/msg_util.h"

namespace hw {
namespace {

// Queues whose threads are stopped: commands posted to them wait there, so a
// test can count them without any connection being made.
class LanBroadcastChanges : public lan_test::LanTest {
 protected:
  void SetUp() override {
    pc_.SetPcInfo("00AABBCCDDEE", "Kitchen");
    pc_.SetLanInfo("127.0.0.1", "9595");
    PcInfo = &pc_;
    conn_.ClearThread();
    accept_.ClearThread();
    MyMasterConn = &conn_;
    MyMasterAccept = &accept_;
  }
  void TearDown() override {
    frmBroadcast = nullptr;
    CloudSafeSettingInfo = nullptr;
    MyMasterAccept = nullptr;
    MyMasterConn = nullptr;
    PcInfo = nullptr;
  }

  std::string Announcement(const std::string& msg_type, const std::string& cloud_md5) {
    TLanBroadcastMsg content;
    content.iPcID = "00AABBCCDD01";
    content.iIp = "10.231.0.3";
    content.iPort = "9595";
    content.iPcName = "Attic";
    content.iCloudIDNumMD5 = cloud_md5;
    return MsgUtil::getMsg(msg_type, content.getMsgStr());
  }

  TPcInfo pc_;
  TMyMasterConn conn_;
  TMyMasterAccept accept_;
};

TEST_F(LanBroadcastChanges, AComputerHearsItsOwnBroadcastAndPingsItself) {
  const int port = lan_test::FreeUdpPort();
  TfrmBroadcast endpoint([port] { return lan_test::LoopbackSettings(port); });
  lan_test::Inbox inbox;
  ASSERT_TRUE(endpoint.BindRevMsgEvent(inbox.Event()));
  frmBroadcast = &endpoint;

  TSendLanBroadcast().Update();
  // A successful send queues nothing.
  EXPECT_EQ(conn_.getChangeCount(), 0u) << "sent: no fallback ping";
  const auto received = inbox.WaitFor(1);
  ASSERT_EQ(received.size(), 1u);
  // The broadcast parses back to this computer's own identity.
  const auto self = ReadLanBroadcast(received[0].first, received[0].second, "");
  ASSERT_TRUE(self);
  EXPECT_EQ(self->PcID, "00AABBCCDDEE");
  EXPECT_EQ(self->PcName, "Kitchen");

  TRevLanBroadcast(received[0].first, received[0].second).Update();
  // Receiving its own broadcast queues one ping, so a computer reaches itself through the normal
  // path.
  EXPECT_EQ(conn_.getChangeCount(), 1u);
}

TEST_F(LanBroadcastChanges, ABroadcastThatCannotGoOutFallsBackToPingingItself) {
  TSendLanBroadcast().Update();  // no endpoint at all
  EXPECT_EQ(conn_.getChangeCount(), 1u);

  // An endpoint whose port does not parse cannot open, which counts as a failed send.
  TfrmBroadcast closed([] {
    TfrmBroadcast::TEndpointSettings settings = lan_test::LoopbackSettings(0);
    settings.Port = "not a port";
    return settings;
  });
  frmBroadcast = &closed;
  TSendLanBroadcast().Update();
  EXPECT_EQ(conn_.getChangeCount(), 2u);
}

TEST_F(LanBroadcastChanges, OnlyAnnouncementsOfThisGroupAreRegisteredAndPinged) {
  TCloudSafeSettingInfo cloud;
  // With the cloud setting on, the digest is not empty and identifies this group.
  cloud.set({true, "4711"});
  CloudSafeSettingInfo = &cloud;
  const std::string group = cloud.getCloudIDNumMD5();
  ASSERT_FALSE(group.empty());

  struct Case {
    const char* what;
    std::string text;
    std::string source_ip;
    std::size_t pings;
  };
  // Only type 13 with this group's digest and a sender matching the announced address gets a ping.
  // An older type, the digest from default settings or a different sender gets none.
  const Case cases[] = {
      {"this group", Announcement("13", group), "10.231.0.3", 1},
      {"an older edition", Announcement("12", group), "10.231.0.3", 0},
      {"another group", Announcement("13", TCloudSafeSettingInfo().getCloudIDNumMD5()), "10.231.0.3", 0},
      {"sent from elsewhere", Announcement("13", group), "10.231.0.66", 0},
  };
  // Pings accumulate across cases, so each check compares against the running total.
  std::size_t expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRevLanBroadcast(c.text, c.source_ip).Update();
    expected += c.pings;
    EXPECT_EQ(conn_.getChangeCount(), expected);
  }
}

TEST_F(LanBroadcastChanges, ReceivedTextsAreQueuedOnlyWithinTheBound) {
  // A text within the bound is queued as one change.
  accept_.RevBroadcastStr(Announcement("13", ""), "10.231.0.3");
  EXPECT_EQ(accept_.getChangeCount(), 1u);
  // One character over kMaxLanBroadcastText is dropped.
  accept_.RevBroadcastStr(std::string(kMaxLanBroadcastText + 1, ' '), "10.231.0.3");
  EXPECT_EQ(accept_.getChangeCount(), 1u);
  // A flood stops growing the queue.
  for (int i = 0; i < 2000; ++i) accept_.RevBroadcastStr("x", "10.231.0.3");
  // However many texts arrive, at most 1000 stay queued.
  EXPECT_LE(accept_.getChangeCount(), 1000u);
}

}  // namespace
}  // namespace hw
