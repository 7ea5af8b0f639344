/*
 * Runs real clients against a master made of a loopback listener and a server. It checks delivery
 * to all and to one member, handler dispatch for received messages, reactions to a lost or
 * restarted connection, join failures, heartbeat reports and the refusal of lines that cannot
 * travel. Each Member pairs a client with an Inbox that the client's receiving thread fills. Next
 * waits on that inbox, so a missing line fails after the patience instead of hanging.
 */
#include "net/route/my_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "net/msg/msg_handlers.h"
#include "net/route/my_server.h"
#include "net/route/route_test_support.h"
#include "net/tcp/my_listener.h"

namespace hw {
namespace {

using namespace route_testing;

// Twelve upper-case hex digits, the form a client PcID must take.
constexpr const char* kMaster = "00000000000A";
constexpr const char* kB = "00000000000B";
constexpr const char* kC = "00000000000C";

// The lines one client received, in order.
class Inbox {
 public:
  void Add(std::string_view line) {
    std::lock_guard lock(lock_);
    lines_.emplace_back(line);
    added_.notify_all();
  }

  // The next line; empty when none came within the patience.
  std::string Next() {
    std::unique_lock lock(lock_);
    // wait_for with a predicate returns false only when the patience ran out with the deque still
    // empty, so an empty string marks a line that never came.
    if (!added_.wait_for(lock, kPatience, [this] { return !lines_.empty(); })) return {};
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
  }

 private:
  std::mutex lock_;
  std::condition_variable added_;
  std::deque<std::string> lines_;
};

// A 5 ms retry pause keeps failing connects quick, and the 2 s connect limit bounds how long a
// join may take.
TTcpTimings ShortTimings() {
  TTcpTimings timings;
  timings.retry_pause = std::chrono::milliseconds(5);
  timings.connect_limit = std::chrono::milliseconds(2000);
  return timings;
}

// A master (listener and server) on loopback, and clients that join it.
class MyClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TTcpAcceptRouter router;
    router.Server = [this](platform::TcpSocket socket) { server_.AcceptSocket(std::move(socket)); };
    listener_ = std::make_unique<TMyListener>(std::move(router), GroupSecretSource{}, ShortTimings());
    // Port 0 lets the system choose a free port, and Port reads it back through ListenPort.
    ASSERT_TRUE(listener_->StartListen(0, "127.0.0.1"));
  }

  void TearDown() override { listener_->StopListen(); }

  // The client goes first: its receiving thread feeds the inbox.
  struct Member {
    std::unique_ptr<Inbox> inbox;
    std::unique_ptr<TMyClient> client;
  };

  Member MakeMember(TClientOptions options = {}) {
    options.conn_timings = ShortTimings();
    // The inbox lives in its own allocation, so the raw pointer captured below stays valid when
    // the Member is moved out of this function.
    Member member{std::make_unique<Inbox>(), std::make_unique<TMyClient>(options)};
    Inbox* inbox = member.inbox.get();
    member.client->SetRevLineEvent([inbox](std::string_view line) { inbox->Add(line); });
    return member;
  }

  Member Join(const std::string& pc_id, TClientOptions options = {}) {
    Member member = MakeMember(options);
    EXPECT_TRUE(member.client->JoinMaster("127.0.0.1", Port(), pc_id));
    // JoinMaster returning true does not mean the server has listed the PcID yet, so the test
    // waits for that before sending.
    EXPECT_TRUE(Eventually([&] { return HasClient(server_, pc_id); })) << pc_id;
    return member;
  }

  std::string Port() const { return std::to_string(listener_->ListenPort()); }

  TMyServer server_;
  std::unique_ptr<TMyListener> listener_;
};

TEST_F(MyClientTest, ToAllReachesEveryMemberTheSenderAndTheMastersOwnClientIncluded) {
  Member master = Join(kMaster);  // the master's own client joins like any other
  Member b = Join(kB);
  Member c = Join(kC);
  EXPECT_TRUE(b.client->IsConnServer());

  TPcCloudOnlineTimeMsg report;
  report.iPcID = kB;
  ASSERT_TRUE(b.client->SendMsgToAll(report));
  EXPECT_EQ(master.inbox->Next(), report.getMsg());
  EXPECT_EQ(b.inbox->Next(), report.getMsg());
  EXPECT_EQ(c.inbox->Next(), report.getMsg());
}

TEST_F(MyClientTest, ToOneReachesOnlyThatMember) {
  Member master = Join(kMaster);
  Member b = Join(kB);
  Member c = Join(kC);
  const std::string to_all = ReportLine(kB, 2);
  TPcCloudOnlineTimeMsg to_c;
  to_c.iPcID = kB;
  to_c.iLastOnlineTime = 1;
  ASSERT_TRUE(b.client->SendMsgToPc(kC, to_c));
  ASSERT_TRUE(b.client->SendMsgToAll(to_all));
  // Both lines come from b, so to_c, sent first, must arrive before to_all.
  EXPECT_EQ(c.inbox->Next(), to_c.getMsg());
  EXPECT_EQ(c.inbox->Next(), to_all);
  EXPECT_EQ(master.inbox->Next(), to_all);  // nothing for it before
  EXPECT_EQ(b.inbox->Next(), to_all);
}

TEST_F(MyClientTest, ReceivedMessagesRunTheirHandlers) {
  std::mutex seen_lock;
  std::vector<std::string> offline_seen;
  // The handler is registered process-wide, which is why it is removed at the end so later tests
  // do not see it.
  MsgHandlers::Set<TPcOfflineMsg>([&](TPcOfflineMsg& message) {
    std::lock_guard lock(seen_lock);
    offline_seen.push_back(message.iPcID);
  });
  {
    Member b = Join(kB);
    Member c = Join(kC);
    c.client.reset();  // the master announces it to the others
    EXPECT_EQ(b.inbox->Next(), OfflineLine(kC));
    EXPECT_TRUE(Eventually([&] {
      std::lock_guard lock(seen_lock);
      return !offline_seen.empty();
    }));
  }
  MsgHandlers::Remove(TPcOfflineMsg::kMsgType);
  std::lock_guard lock(seen_lock);
  EXPECT_EQ(offline_seen, std::vector<std::string>{kC});
}

TEST_F(MyClientTest, LostMasterRequestsExactlyOneRestart) {
  Member b = Join(kB);
  std::atomic<int> resets{0};
  std::atomic<int> lost_hooks{0};
  b.client->SetResetMaster([&] { ++resets; });
  b.client->SetServerLostHook([&] { ++lost_hooks; });
  // Restarting the server closes every client connection, which the client reports as a lost
  // master.
  server_.RestartServer();
  EXPECT_TRUE(Eventually([&] { return resets == 1; }));
  EXPECT_FALSE(b.client->IsConnServer());
  b.client->ServerLostConn();  // a second report of the same loss
  EXPECT_EQ(resets, 1);
  // The hook runs for each report, while the restart request ran only for the first.
  EXPECT_EQ(lost_hooks, 2);
}

TEST_F(MyClientTest, RestartAndRejoinAreNoLoss) {
  Member b = Join(kB);
  Member c = Join(kC);
  std::atomic<int> resets{0};
  b.client->SetResetMaster([&] { ++resets; });
  // A restart the client asks for itself drops its connection without requesting a master reset,
  // as resets stays 0 below.
  b.client->ClientRestart();
  EXPECT_FALSE(b.client->IsConnServer());
  EXPECT_TRUE(Eventually([&] { return !HasClient(server_, kB); }));
  EXPECT_EQ(c.inbox->Next(), OfflineLine(kB));

  ASSERT_TRUE(b.client->JoinMaster("127.0.0.1", Port(), kB));
  const std::string marker = ReportLine(kB, 1);
  ASSERT_TRUE(b.client->SendMsgToAll(marker));
  EXPECT_EQ(c.inbox->Next(), marker);
  // The receiving thread handled the old connection's end before it read the new one.
  EXPECT_EQ(b.inbox->Next(), marker);
  EXPECT_EQ(resets, 0);
}

TEST_F(MyClientTest, JoinFailsWithoutAMasterOrWithABadPcID) {
  Member b = MakeMember();
  EXPECT_FALSE(b.client->JoinMaster("127.0.0.1", Port(), "not-an-id"));
  listener_->StopListen();
  // With the listener stopped nothing answers at the port, so even a well-formed PcID fails.
  EXPECT_FALSE(b.client->JoinMaster("127.0.0.1", Port(), kB));
  EXPECT_FALSE(b.client->IsConnServer());
}

TEST_F(MyClientTest, HeartBeatSendsTheReportsToAllWhileStarted) {
  TClientOptions options;
  options.heart_beat_interval = std::chrono::milliseconds(20);
  Member b = Join(kB, options);
  Member c = Join(kC);
  const std::vector<std::string> reports = {ReportLine(kB, 1), ReportLine(kB, 2)};
  b.client->SetHeartBeatReports([&] { return reports; });
  b.client->StartHeartBeat();
  // Each beat sends every report in the returned order, so two beats give reports[0] then
  // reports[1], twice over.
  for (int beat = 0; beat < 2; ++beat) {
    EXPECT_EQ(c.inbox->Next(), reports[0]) << "beat " << beat;
    EXPECT_EQ(c.inbox->Next(), reports[1]) << "beat " << beat;
  }
  EXPECT_EQ(b.inbox->Next(), reports[0]);
  b.client->StopHeartBeat();
}

TEST_F(MyClientTest, UpgradeBeatsAtOnce) {
  TClientOptions options;
  options.heart_beat_interval = std::chrono::hours(1);
  Member b = Join(kB, options);
  const std::string report = ReportLine(kB, 1);
  b.client->SetHeartBeatReports([&] { return std::vector<std::string>{report}; });
  b.client->UpgradeCloudInfo();  // not started: nothing
  b.client->StartHeartBeat();
  b.client->UpgradeCloudInfo();
  // With a one-hour interval, this report can only come from the second UpgradeCloudInfo.
  EXPECT_EQ(b.inbox->Next(), report);
}

TEST_F(MyClientTest, RefusesLinesThatCannotTravel) {
  Member b = MakeMember();
  EXPECT_FALSE(b.client->AddSendMsgStr(""));
  // An empty line, or one holding CR LF, would not arrive as one line, so neither is queued.
  EXPECT_FALSE(b.client->AddSendMsgStr("two\r\nlines"));
  EXPECT_TRUE(b.client->AddSendMsgStr(ReportLine(kB)));
}

}  // namespace
}  // namespace hw
