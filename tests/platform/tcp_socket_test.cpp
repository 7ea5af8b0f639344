#include "platform/tcp_socket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>

#include "platform/tcp_test_pair.h"

namespace hw::platform {
namespace {

using namespace std::chrono_literals;
using testing::MakeTcpTestPair;

constexpr auto kForever = std::chrono::milliseconds::max();
// Bound for waits that should end at once, only so a fault fails instead of hanging.
constexpr auto kPatience = 10s;

TEST(TcpSocket, LinesAndRawBytesShareOneReader) {
  auto pair = MakeTcpTestPair();
  ASSERT_TRUE(pair.client && pair.server);
  // Two lines in one write, a line split inside its "\r\n", then raw bytes
  // that arrive in the same write as the line before them.
  ASSERT_TRUE(pair.client->SendAll("one\r\ntwo\r\nthr"));
  ASSERT_TRUE(pair.client->SendAll("ee\r"));
  ASSERT_TRUE(pair.client->SendAll("\nfour\r\nRAW\nDATA"));

  std::string line;
  for (const char* expected : {"one", "two", "three", "four"}) {
    ASSERT_EQ(pair.server->ReadLine(line, kPatience, 100), ReadResult::Ok);
    EXPECT_EQ(line, expected);
  }
  char raw[64];
  std::size_t got = 0;
  ASSERT_EQ(pair.server->ReadSome(raw, sizeof raw, got, kPatience), ReadResult::Ok);
  EXPECT_EQ(std::string(raw, got), "RAW\nDATA");
  EXPECT_EQ(pair.server->WaitReadable(0ms), ReadResult::Timeout);
}

TEST(TcpSocket, ReadLineRefusesLinesBeyondTheLimit) {
  struct Case {
    std::string sent;
    ReadResult expected;
  };
  const Case cases[] = {
      {"0123456789\r\n", ReadResult::Ok},         // exactly the limit
      {"0123456789\r", ReadResult::Timeout},      // may still end within the limit
      {"0123456789A\r\n", ReadResult::TooLong},   // one byte over, end in view
      {"0123456789AB", ReadResult::TooLong},      // over, no end yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    auto pair = MakeTcpTestPair();
    ASSERT_TRUE(pair.client && pair.server);
    pair.server->SetStallTimeout(50ms);
    ASSERT_TRUE(pair.client->SendAll(c.sent));
    std::string line;
    ASSERT_EQ(pair.server->WaitReadable(kPatience), ReadResult::Ok);
    EXPECT_EQ(pair.server->ReadLine(line, kPatience, 10), c.expected);
  }
}

TEST(TcpSocket, WaitsEndByTimeLimitPeerCloseShutdownOrStop) {
  std::string line;
  {  // silent peer: the first-byte limit
    auto pair = MakeTcpTestPair();
    ASSERT_TRUE(pair.client && pair.server);
    EXPECT_EQ(pair.server->ReadLine(line, 50ms, 100), ReadResult::Timeout);
    EXPECT_TRUE(pair.server->IsOpen());
  }
  {  // a line begun and then stalled: the stall limit, even without a first-byte limit
    auto pair = MakeTcpTestPair();
    ASSERT_TRUE(pair.client && pair.server);
    pair.server->SetStallTimeout(50ms);
    ASSERT_TRUE(pair.client->SendAll("half a li"));
    EXPECT_EQ(pair.server->ReadLine(line, kForever, 100), ReadResult::Timeout);
  }
  {  // peer closed: decided by the socket, not by waiting out the limit
    auto pair = MakeTcpTestPair();
    ASSERT_TRUE(pair.client && pair.server);
    ASSERT_TRUE(pair.client->SendAll("last\r\n"));
    pair.client.reset();
    EXPECT_EQ(pair.server->ReadLine(line, kForever, 100), ReadResult::Ok);
    EXPECT_EQ(pair.server->ReadLine(line, kForever, 100), ReadResult::Closed);
    char raw[8];
    std::size_t got = 0;
    EXPECT_EQ(pair.server->ReadSome(raw, sizeof raw, got, kForever), ReadResult::Closed);
  }
  {  // Shutdown from another thread wakes a reader blocked without limit
    auto pair = MakeTcpTestPair();
    ASSERT_TRUE(pair.client && pair.server);
    auto read = std::async(std::launch::async, [&] { return pair.server->ReadLine(line, kForever, 100); });
    std::this_thread::sleep_for(20ms);
    pair.server->Shutdown();
    ASSERT_EQ(read.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(read.get(), ReadResult::Closed);
    EXPECT_FALSE(pair.server->IsOpen());
    EXPECT_FALSE(pair.server->SendAll("x"));
  }
  {  // the stop flag
    auto pair = MakeTcpTestPair();
    ASSERT_TRUE(pair.client && pair.server);
    std::atomic<bool> stop{false};
    auto read = std::async(std::launch::async, [&] { return pair.server->ReadLine(line, kForever, 100, &stop); });
    std::this_thread::sleep_for(20ms);
    stop = true;
    ASSERT_EQ(read.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(read.get(), ReadResult::Stopped);
    char raw[8];
    std::size_t got = 0;
    EXPECT_EQ(pair.server->ReadSome(raw, sizeof raw, got, kForever, &stop), ReadResult::Stopped);
    EXPECT_EQ(pair.server->WaitReadable(kForever, &stop), ReadResult::Stopped);
  }
}

TEST(TcpSocket, SendingToAClosedPeerFailsWithoutASignal) {
  auto pair = MakeTcpTestPair();
  ASSERT_TRUE(pair.client && pair.server);
  pair.server.reset();
  const std::string block(64 * 1024, 'x');
  bool failed = false;
  // The first sends may still be buffered; the reset from the peer fails a later one.
  for (int i = 0; i < 1000 && !failed; ++i) failed = !pair.client->SendAll(block);
  EXPECT_TRUE(failed);
}

TEST(TcpSocket, ConnectFailsOnRefusalBadTargetsAndStop) {
  auto listener = TcpListener::Listen("127.0.0.1", 0);
  ASSERT_TRUE(listener);
  const int port = listener->Port();
  listener.reset();
  EXPECT_FALSE(TcpSocket::Connect("127.0.0.1", port, kPatience));
  EXPECT_FALSE(TcpSocket::Connect("127.0.0.1", 0, kPatience));
  EXPECT_FALSE(TcpSocket::Connect("127.0.0.1", 70000, kPatience));
  EXPECT_FALSE(TcpSocket::Connect("", 9595, kPatience));

  listener = TcpListener::Listen("127.0.0.1", 0);
  ASSERT_TRUE(listener);
  // A stop already set starts no attempt, even where one would succeed.
  std::atomic<bool> stop{true};
  EXPECT_FALSE(TcpSocket::Connect("127.0.0.1", listener->Port(), kPatience, &stop));
  EXPECT_TRUE(TcpSocket::Connect("127.0.0.1", listener->Port(), kPatience));
}

TEST(TcpListener, ReportsAddressesAndFreesItsPortAtOnce) {
  auto listener = TcpListener::Listen("127.0.0.1", 0);
  ASSERT_TRUE(listener);
  const int port = listener->Port();
  ASSERT_GT(port, 0);
  bool failed = true;
  EXPECT_FALSE(listener->Accept(10ms, &failed));
  EXPECT_FALSE(failed);

  auto client = TcpSocket::Connect("localhost", port, kPatience);
  ASSERT_TRUE(client);
  auto accepted = listener->Accept(kPatience);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->PeerAddress(), "127.0.0.1");
  EXPECT_EQ(accepted->LocalAddress(), "127.0.0.1");
  EXPECT_EQ(client->PeerPort(), port);
  // The accepting side closes first, so its port sits in TIME_WAIT.
  accepted.reset();
  client.reset();
  listener.reset();
  EXPECT_TRUE(TcpListener::Listen("127.0.0.1", port));
}

}  // namespace
}  // namespace hw::platform
