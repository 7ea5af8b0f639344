// LAN discovery as the network cycle runs it: the discovery object of a LAN
// cycle with the datagram endpoint.
#include <gtest/gtest.h>

#include "lan_test_support.h"
#include "net/cycle/restart_countdown.h"
#include "net/cycle/search_server_run.h"
#include "net/election/conn_send_msgs.h"
#include "net/election/master_queues.h"
#include "net/election/master_thread_state.h"
#include "net/identity/pc_info.h"
#include "net/lan/lan_broadcast_changes.h"

namespace hw {
namespace {

// The fixture points the globals PcInfo, MasterThreadState, MyMasterConn and MyMasterAccept at its
// own members. TearDown nulls them, and frmBroadcast too, so no global outlives the objects it
// points to. The Recording queues keep posted commands instead of running them, so each step runs
// only when the test calls Update.
class LanSearchServer : public lan_test::LanTest {
 protected:
  void SetUp() override {
    pc_.SetPcInfo("00AABBCCDDEE", "Kitchen");
    pc_.SetLanInfo("127.0.0.1", "9595");
    PcInfo = &pc_;
    // Starts at 60 so that reading 5 afterwards shows the cycle set it.
    state_.SetWaitPingTime(60);
    MasterThreadState = &state_;
    MyMasterConn = &conn_;
    MyMasterAccept = &accept_;
  }
  void TearDown() override {
    frmBroadcast = nullptr;
    MyMasterAccept = nullptr;
    MyMasterConn = nullptr;
    MasterThreadState = nullptr;
    PcInfo = nullptr;
  }

  TPcInfo pc_;
  TMasterThreadState state_;
  lan_test::Recording<TMyMasterConn> conn_;
  lan_test::Recording<TMyMasterAccept> accept_;
  // A countdown whose action does nothing, handed to every TLanSearchServer the tests make.
  TRestartNetworkThread countdown_{[] {}};
};

// The endpoint binds a free loopback port and sends to itself, so the cycle's own broadcast comes
// back to it as a received announcement.
TEST_F(LanSearchServer, ACycleBroadcastsHearsItselfAndPingsItselfAndStopsListeningAtItsEnd) {
  const int port = lan_test::FreeUdpPort();
  TfrmBroadcast endpoint([port] { return lan_test::LoopbackSettings(port); });
  frmBroadcast = &endpoint;
  {
    TLanSearchServer search(countdown_);
    search.Update();
    EXPECT_EQ(state_.WaitPingTime, 5);
    EXPECT_EQ(conn_.Count<TLanConnSendPingMsg>(), 0u) << "no direct self-ping while the endpoint is open";
    ChangePtr broadcast = conn_.Take<TSendLanBroadcast>();
    ASSERT_TRUE(broadcast);
    // Running the posted broadcast sends the datagram; the endpoint then posts a TRevLanBroadcast
    // to the accept queue, and running that posts the self-ping.
    broadcast->Update();

    ChangePtr heard = accept_.Take<TRevLanBroadcast>();
    ASSERT_TRUE(heard) << "the cycle's own broadcast never reached the election";
    heard->Update();
    EXPECT_EQ(conn_.Count<TLanConnSendPingMsg>(), 1u);
  }
  // Over: a datagram now is not passed on. One sent after it to a fresh
  // binding shows the first has been dealt with.
  ASSERT_TRUE(endpoint.SendMsg("after the cycle"));
  // A fresh inbox bound after the cycle ended. Once "marker" arrives, the earlier datagram has
  // been handled, and the accept count of 0 shows it was not passed on.
  lan_test::Inbox inbox;
  ASSERT_TRUE(endpoint.BindRevMsgEvent(inbox.Event()));
  ASSERT_TRUE(endpoint.SendMsg("marker"));
  const auto received = inbox.WaitForText("marker");
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.back().first, "marker");
  EXPECT_EQ(accept_.Count<TRevLanBroadcast>(), 0u);
}

// With no endpoint, or one whose Port "none" cannot be opened, the cycle posts a direct ping
// instead of a broadcast and still sets the wait to 5.
TEST_F(LanSearchServer, WithoutAWorkingEndpointACyclePingsItselfDirectly) {
  TfrmBroadcast closed([] {
    TfrmBroadcast::TEndpointSettings settings = lan_test::LoopbackSettings(0);
    settings.Port = "none";
    return settings;
  });
  for (TfrmBroadcast* endpoint : {static_cast<TfrmBroadcast*>(nullptr), &closed}) {
    SCOPED_TRACE(endpoint == nullptr ? "no endpoint" : "endpoint cannot open");
    frmBroadcast = endpoint;
    TLanSearchServer search(countdown_);
    search.Update();
    EXPECT_EQ(conn_.Count<TSendLanBroadcast>(), 0u);
    ASSERT_TRUE(conn_.Take<TLanConnSendPingMsg>());
    EXPECT_EQ(state_.WaitPingTime, 5);
  }
}

}  // namespace
}  // namespace hw
