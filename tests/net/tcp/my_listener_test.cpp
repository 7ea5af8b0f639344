/*
 * Checks the listener with real loopback connections. Each connection type must be routed to its
 * handler with the socket usable both ways. Wrong editions and silent connectors are refused,
 * unknown or unhandled types are closed after OK, a group secret is proved without being sent,
 * replays are refused, and StopListen frees the port. The handshake, as Announce shows, is a
 * greeting of OK, then one line of connection info from the client, then a reply. Two further
 * tests check how TMyTcpConn gives up against a peer that never greets properly or is absent.
 */
#include "net/tcp/my_listener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/tcp/my_socket_util.h"
#include "net/tcp/my_tcp_conn.h"

namespace hw {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 10s;  // only so a fault fails instead of hanging
const char* const kTypes[] = {"SearchServer", "Server", "UploadFile", "DownloadFile"};

TTcpTimings ShortTimings() {
  TTcpTimings timings;
  // A 200 ms info wait makes the silent-connector test end quickly, while the greeting and reply
  // waits stay at the full patience.
  timings.conn_info_wait = 200ms;
  timings.retry_pause = 5ms;
  timings.greeting_wait = kPatience;
  timings.reply_wait = kPatience;
  return timings;
}

// The connections the listener routed, with the type they came in under.
class RoutedInbox {
 public:
  // Only the listed types get a handler; the rest stay empty in the router, which lets tests check
  // types that have none.
  TTcpAcceptRouter Router(const std::vector<std::string>& types = {std::begin(kTypes), std::end(kTypes)}) {
    TTcpAcceptRouter router;
    for (const std::string& type : types) {
      // type is captured by value, so each handler records its own type after the loop variable is
      // gone.
      TTcpAcceptHandler handler = [this, type](platform::TcpSocket socket) { Add(type, std::move(socket)); };
      if (type == "SearchServer") router.SearchServer = handler;
      if (type == "Server") router.Server = handler;
      if (type == "UploadFile") router.UploadFile = handler;
      if (type == "DownloadFile") router.DownloadFile = handler;
    }
    return router;
  }

  std::optional<std::pair<std::string, platform::TcpSocket>> Next() {
    std::unique_lock lock(mutex_);
    // Returns nullopt when nothing was routed within the patience.
    if (!added_.wait_for(lock, kPatience, [this] { return !routed_.empty(); })) return std::nullopt;
    auto first = std::move(routed_.front());
    routed_.erase(routed_.begin());
    return first;
  }

  std::size_t Count() {
    std::lock_guard lock(mutex_);
    return routed_.size();
  }

 private:
  void Add(const std::string& type, platform::TcpSocket socket) {
    std::lock_guard lock(mutex_);
    routed_.emplace_back(type, std::move(socket));
    added_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable added_;
  std::vector<std::pair<std::string, platform::TcpSocket>> routed_;
};

class MyListenerTest : public ::testing::Test {
 protected:
  void Listen(GroupSecretSource secret = {}, std::vector<std::string> types = {std::begin(kTypes), std::end(kTypes)}) {
    listener_.emplace(inbox_.Router(types), std::move(secret), ShortTimings());
    ASSERT_TRUE(listener_->StartListen(0, "127.0.0.1"));
    ASSERT_GT(listener_->ListenPort(), 0);
  }

  // A TMyTcpConn to the listener.
  bool Connect(const std::string& type, std::optional<platform::TcpSocket>* socket = nullptr,
               GroupSecretSource secret = {}) {
    TMyTcpConn conn;
    conn.SetConnSocket("127.0.0.1", std::to_string(listener_->ListenPort()));
    conn.SetConnType(type);
    conn.SetGroupSecret(std::move(secret));
    conn.SetTimings(ShortTimings());
    const bool ok = conn.Conn();
    // TakeSocket hands over the connected socket so the test can talk on the routed connection.
    if (socket != nullptr) *socket = conn.TakeSocket();
    return ok;
  }

  // A raw client that has read the greeting and sends `line`; returns the reply.
  std::string Announce(const std::string& line, std::optional<platform::TcpSocket>& socket) {
    socket = platform::TcpSocket::Connect("127.0.0.1", listener_->ListenPort(), kPatience);
    if (!socket) return "no connection";
    if (MySocketUtil::RevData(*socket, kPatience) != "OK") return "no greeting";
    MySocketUtil::SendString(*socket, line);
    return MySocketUtil::RevData(*socket, kPatience);
  }

  RoutedInbox inbox_;
  std::optional<TMyListener> listener_;  // declared after the inbox: goes first
};

TEST_F(MyListenerTest, RoutesEachTypeToItsHandlerWithTheConnectionReady) {
  Listen();
  for (const char* type : kTypes) {
    SCOPED_TRACE(type);
    std::optional<platform::TcpSocket> client;
    ASSERT_TRUE(Connect(type, &client));
    ASSERT_TRUE(client);
    auto routed = inbox_.Next();
    ASSERT_TRUE(routed);
    EXPECT_EQ(routed->first, type);
    // The same connection, both ways.
    ASSERT_GT(MySocketUtil::SendString(*client, "ping"), 0u);
    EXPECT_EQ(MySocketUtil::RevData(routed->second, kPatience), "ping");
    ASSERT_GT(MySocketUtil::SendString(routed->second, "pong"), 0u);
    EXPECT_EQ(MySocketUtil::RevData(*client, kPatience), "pong");
  }
}

TEST_F(MyListenerTest, RefusesAnotherEdition) {
  Listen();
  std::optional<platform::TcpSocket> client;
  // An edition value other than the listener's, and a line with no edition field, both get Error.
  EXPECT_EQ(Announce(R"({"ConnEdiiton":"12","ConnType":"Server"})", client), "Error");
  EXPECT_EQ(MySocketUtil::RevData(*client, kPatience), "");  // and closed
  EXPECT_EQ(Announce(R"({"ConnType":"Server"})", client), "Error");
  EXPECT_EQ(inbox_.Count(), 0u);
}

TEST_F(MyListenerTest, ClosesUnknownTypesAndTypesWithoutHandlerAfterOK) {
  Listen({}, {"Server"});
  for (const char* type : {"Nonsense", "UploadFile"}) {
    SCOPED_TRACE(type);
    std::optional<platform::TcpSocket> client;
    // Conn succeeds because OK comes before routing; the listener then finds no handler and closes
    // the connection.
    EXPECT_TRUE(Connect(type, &client));
    ASSERT_TRUE(client);
    EXPECT_EQ(MySocketUtil::RevData(*client, kPatience), "");
  }
  EXPECT_EQ(inbox_.Count(), 0u);
}

TEST_F(MyListenerTest, DropsAConnectorThatSaysNothing) {
  Listen();
  auto silent = platform::TcpSocket::Connect("127.0.0.1", listener_->ListenPort(), kPatience);
  ASSERT_TRUE(silent);
  EXPECT_EQ(MySocketUtil::RevData(*silent, kPatience), "OK");
  // The listener gave up after its 200 ms info wait and closed the socket, so RevData returns
  // empty.
  EXPECT_EQ(MySocketUtil::RevData(*silent, kPatience), "");  // closed after the wait
  // The handler threads are free again.
  EXPECT_TRUE(Connect("Server"));
}

TEST_F(MyListenerTest, GroupSecretIsProvedWithoutTravelling) {
  const GroupSecretSource secret = [] { return std::string("group-digest"); };
  const GroupSecretSource wrong = [] { return std::string("other-digest"); };
  Listen(secret);
  EXPECT_TRUE(Connect("Server", nullptr, secret));
  // Without the secret, or with a different one, the proof does not match and Conn fails.
  EXPECT_FALSE(Connect("Server", nullptr, {}));
  EXPECT_FALSE(Connect("Server", nullptr, wrong));
  // Of the three attempts, only the first was routed.
  ASSERT_TRUE(inbox_.Next());
  EXPECT_EQ(inbox_.Count(), 0u);

  // A recorded line played again is refused.
  TTcpConnInfo info;
  info.ConnType = "Server";
  SignConnInfo(info, "group-digest", UtcSecondsNow());
  // The signed line carries a proof but not the secret itself.
  ASSERT_EQ(info.getMsgStr().find("group-digest"), std::string::npos);
  std::optional<platform::TcpSocket> first;
  std::optional<platform::TcpSocket> replay;
  EXPECT_EQ(Announce(info.getMsgStr(), first), "OK");
  // The same line again reuses its nonce and gets Error.
  EXPECT_EQ(Announce(info.getMsgStr(), replay), "Error");
}

TEST_F(MyListenerTest, WithoutASecretTheProofIsIgnored) {
  Listen();
  // A listener without a secret accepts a client that sends a proof anyway.
  EXPECT_TRUE(Connect("Server", nullptr, [] { return std::string("group-digest"); }));
}

TEST_F(MyListenerTest, StopListenFreesThePortForTheNextStart) {
  Listen();
  const int port = listener_->ListenPort();
  // The connection left behind must not keep the port busy once listening stops.
  ASSERT_TRUE(Connect("Server"));  // leaves a connection behind
  listener_->StopListen();
  EXPECT_EQ(listener_->ListenPort(), 0);
  // Nothing accepts at the old port after StopListen.
  EXPECT_FALSE(platform::TcpSocket::Connect("127.0.0.1", port, kPatience));
  ASSERT_TRUE(listener_->StartListen(port, "127.0.0.1"));
  EXPECT_EQ(listener_->ListenPort(), port);
  EXPECT_TRUE(Connect("Server"));
}

TEST(MyTcpConn, GivesUpAfterTwentyBadGreetingsWithoutAnotherConnect) {
  auto fake = platform::TcpListener::Listen("127.0.0.1", 0);
  ASSERT_TRUE(fake);
  std::atomic<bool> done{false};
  int accepted = 0;
  std::thread acceptor([&] {
    // Connects finished before Conn returned wait in the backlog, so one more
    // empty accept after `done` has seen them all.
    for (;;) {
      // Because done is read before Accept, the loop ends only on an accept that timed out after
      // done was set.
      const bool finishing = done;
      auto socket = fake->Accept(50ms);
      if (socket) {
        ++accepted;
        // Any greeting other than OK counts as a bad one.
        MySocketUtil::SendString(*socket, "Busy");
      } else if (finishing) {
        return;
      }
    }
  });
  TMyTcpConn conn;
  conn.SetConnSocket("127.0.0.1", fake->Port());
  conn.SetConnType("Server");
  conn.SetTimings(ShortTimings());
  EXPECT_FALSE(conn.Conn());
  done = true;
  acceptor.join();
  // The acceptor saw 21 connections while getConnTime reports 20, one less than the connects made.
  EXPECT_EQ(accepted, 21);
  EXPECT_EQ(conn.getConnTime(), 20);
  // After failing, no socket is left to take.
  EXPECT_FALSE(conn.TakeSocket());
}

TEST(MyTcpConn, FailsAtOnceWhenNobodyListens) {
  auto closed = platform::TcpListener::Listen("127.0.0.1", 0);
  ASSERT_TRUE(closed);
  const int port = closed->Port();
  // Closing the listener leaves a port that nobody answers on.
  closed.reset();
  TMyTcpConn conn;
  conn.SetConnSocket("127.0.0.1", std::to_string(port));
  conn.SetConnType("Server");
  EXPECT_FALSE(conn.Conn());
  // With nobody listening, Conn fails without counting a single retry.
  EXPECT_EQ(conn.getConnTime(), 0);

  TMyTcpConn bad_port;
  // A port string holding a non-digit fails too.
  bad_port.SetConnSocket("127.0.0.1", "95x5");
  EXPECT_FALSE(bad_port.Conn());
}

}  // namespace
}  // namespace hw
