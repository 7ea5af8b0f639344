/*
 * Tests TfrmBroadcast on loopback. It opens nothing until BindRevMsgEvent, and it delivers each
 * datagram to the bound event as UTF-8 text with the sender's address. It reads its settings
 * through the given function each time it binds. Inbox collects what the event receives, so tests
 * can wait for a count.
 */
#include "net/lan/broadcast_endpoint.h"

#include <gtest/gtest.h>

#include "lan_test_support.h"
#include "net/lan/utf16le_text.h"

namespace hw {
namespace {

using lan_test::Inbox;
using BroadcastEndpoint = lan_test::LanTest;

TEST_F(BroadcastEndpoint, DeliversEachDatagramAsTextWithItsSourceWhileBound) {
  const int port = lan_test::FreeUdpPort();
  ASSERT_GT(port, 0);
  // The settings function is called at bind time, not at construction.
  TfrmBroadcast endpoint([port] { return lan_test::LoopbackSettings(port); });
  EXPECT_EQ(endpoint.LocalPort(), 0) << "nothing opens before discovery binds";
  Inbox inbox;
  ASSERT_TRUE(endpoint.BindRevMsgEvent(inbox.Event()));
  EXPECT_EQ(endpoint.LocalPort(), port);

  // Multi-byte UTF-8 text must come back byte for byte.
  const std::string text = "{\"PcName\":\"B\xC3\xBCro \xE6\x96\x87\xF0\x9F\x98\x80\"}";
  ASSERT_TRUE(endpoint.SendMsg(text));
  // A foreign sender's odd-length datagram with a broken surrogate.
  auto other = platform::UdpSocket::Open("127.0.0.1", 0);
  ASSERT_TRUE(other.socket);
  // Two readable characters encoded with Utf16Le, then a lone surrogate unit and an odd trailing
  // byte.
  ASSERT_EQ(other.socket->SendTo("127.0.0.1", port, Utf16Le::FromUtf8("ok") + std::string("\x00\xD8!", 3)),
            platform::UdpSendResult::Ok);

  const auto received = inbox.WaitFor(2);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].first, text);
  EXPECT_EQ(received[0].second, "127.0.0.1");
  // The readable part survives, and the broken tail becomes one replacement mark instead of the
  // datagram being lost.
  EXPECT_EQ(received[1].first, "ok\xEF\xBF\xBD");
}

TEST_F(BroadcastEndpoint, ADatagramBeyondTheLimitIsCut) {
  const int port = lan_test::FreeUdpPort();
  TfrmBroadcast endpoint([port] { return lan_test::LoopbackSettings(port); });
  Inbox inbox;
  ASSERT_TRUE(endpoint.BindRevMsgEvent(inbox.Event()));
  // Text goes out as two bytes per character, so this sends twice the limit. The cut at
  // kMaxDatagramBytes leaves half as many characters.
  ASSERT_TRUE(endpoint.SendMsg(std::string(TfrmBroadcast::kMaxDatagramBytes, 'x')));
  const auto received = inbox.WaitFor(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].first, std::string(TfrmBroadcast::kMaxDatagramBytes / 2, 'x'));
}

TEST_F(BroadcastEndpoint, AChangedPortIsTakenAtTheNextBinding) {
  int port = lan_test::FreeUdpPort();
  // Capturing port by reference lets the test change what the next bind reads.
  TfrmBroadcast endpoint([&port] { return lan_test::LoopbackSettings(port); });
  Inbox inbox;
  ASSERT_TRUE(endpoint.BindRevMsgEvent(inbox.Event()));
  // After unbinding, the next bind reads the settings again.
  endpoint.UnbindRevMsgEvent();

  port = lan_test::FreeUdpPort();
  ASSERT_TRUE(endpoint.BindRevMsgEvent(inbox.Event()));
  EXPECT_EQ(endpoint.LocalPort(), port);
  ASSERT_TRUE(endpoint.SendMsg("moved"));
  const auto received = inbox.WaitFor(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].first, "moved");
}

TEST_F(BroadcastEndpoint, AnEndpointThatCannotOpenNeitherSendsNorDelivers) {
  // A port beyond 65535, a non-number and an empty string all fail to open.
  for (const char* port : {"70000", "udp", ""}) {
    SCOPED_TRACE(port);
    TfrmBroadcast endpoint([port] {
      TfrmBroadcast::TEndpointSettings settings = lan_test::LoopbackSettings(0);
      settings.Port = port;
      return settings;
    });
    Inbox inbox;
    EXPECT_FALSE(endpoint.BindRevMsgEvent(inbox.Event()));
    EXPECT_FALSE(endpoint.SendMsg("anyone?"));
    // LocalPort stays 0 when nothing opened.
    EXPECT_EQ(endpoint.LocalPort(), 0);
  }
  // The user learns why LAN discovery is missing.
  EXPECT_NE(LogText().find("bind fail"), std::string::npos);
}

TEST_F(BroadcastEndpoint, WithoutItsOwnAddressItSendsFromTheSharedSocket) {
  // A LAN address that is not this computer's: the datagram still goes out.
  const int port = lan_test::FreeUdpPort();
  TfrmBroadcast endpoint([port] {
    TfrmBroadcast::TEndpointSettings settings = lan_test::LoopbackSettings(port);
    // An address this computer does not own, so the endpoint cannot send from it.
    settings.FromIp = "192.0.2.1";
    return settings;
  });
  Inbox inbox;
  ASSERT_TRUE(endpoint.BindRevMsgEvent(inbox.Event()));
  ASSERT_TRUE(endpoint.SendMsg("still here"));
  const auto received = inbox.WaitFor(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].first, "still here");
}

}  // namespace
}  // namespace hw
