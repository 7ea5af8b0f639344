/*
 * Drives the server directly through RawPeer connections handed to it under chosen peer addresses.
 * It covers relay to all and to one PcID, per-sender ordering, queue decoding through AddMsg, the
 * dropping of stalled, oversized or malformed clients, offline announcements, the rules for a
 * second connection under a PcID already held, forged relays, restart and join reporting. Most
 * checks send a marker after the line under test. Because one sender's lines keep their order, the
 * marker's arrival proves nothing else was delivered before it.
 */
#include "net/route/my_server.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/msg/msgs_advance.h"
#include "net/route/route_test_support.h"

namespace hw {
namespace {

using namespace route_testing;

constexpr const char* kA = "0000000000A1";
constexpr const char* kB = "0000000000B2";
constexpr const char* kC = "0000000000C3";

class MyServerTest : public ::testing::Test {
 protected:
  // emplace replaces any existing server, so a test that needs limits calls MakeServer before its
  // first use of server().
  void MakeServer(TServerLimits limits = {}) { server_.emplace(limits); }
  TMyServer& server() {
    // Tests without special limits get a server built lazily with default TServerLimits.
    if (!server_) MakeServer();
    return *server_;
  }

  std::optional<TMyServer> server_;
};

TEST_F(MyServerTest, SendToAllReachesEveryClientTheSenderIncluded) {
  RawPeer a = RawPeer::Join(server(), kA);
  RawPeer b = RawPeer::Join(server(), kB);
  RawPeer c = RawPeer::Join(server(), kC);
  const std::string report = ReportLine(kA);
  ASSERT_TRUE(a.Send(SendAllLine(report)));
  EXPECT_EQ(a.Read(), report);
  EXPECT_EQ(b.Read(), report);
  EXPECT_EQ(c.Read(), report);
}

TEST_F(MyServerTest, SendToPcReachesOnlyTheTargetAndUnknownTargetsAreDropped) {
  RawPeer a = RawPeer::Join(server(), kA);
  RawPeer b = RawPeer::Join(server(), kB);
  RawPeer c = RawPeer::Join(server(), kC);
  const std::string for_b = ReportLine(kA, 1);
  const std::string for_nobody = ReportLine(kA, 2);
  const std::string marker = ReportLine(kA, 3);
  ASSERT_TRUE(a.Send(SendPcLine(kB, for_b)));
  // No client holds this PcID, so the line is dropped without reaching anyone.
  ASSERT_TRUE(a.Send(SendPcLine("0000000000FF", for_nobody)));
  ASSERT_TRUE(a.Send(SendAllLine(marker)));
  // One sender's lines keep their order, so nothing else came before the marker.
  EXPECT_EQ(b.Read(), for_b);
  EXPECT_EQ(b.Read(), marker);
  EXPECT_EQ(a.Read(), marker);
  EXPECT_EQ(c.Read(), marker);
}

TEST_F(MyServerTest, KeepsTheOrderOfOneSendersMessages) {
  RawPeer a = RawPeer::Join(server(), kA);
  RawPeer b = RawPeer::Join(server(), kB);
  constexpr int kCount = 2000;
  // 2000 lines to one target give many chances for a reorder to show, and ReportLine's number
  // tells each line apart.
  for (int i = 0; i < kCount; ++i) ASSERT_TRUE(a.Send(SendPcLine(kB, ReportLine(kA, i))));
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(b.Read(), ReportLine(kA, i)) << "message " << i;
}

TEST_F(MyServerTest, QueueIsDecodableThroughAddMsgAndRelaysUnchanged) {
  RawPeer a = RawPeer::Join(server(), kA);
  RawPeer b = RawPeer::Join(server(), kB);
  const std::string to_b = ReportLine(kC, 1);
  const std::string to_all = ReportLine(kC, 2);
  // AddMsg takes the same envelope a client sends and delivers its inner line byte for byte.
  EXPECT_TRUE(server().AddMsg(SendPcLine(kB, to_b)));
  EXPECT_EQ(b.Read(), to_b);
  EXPECT_TRUE(server().AddMsg(SendAllLine(to_all)));
  EXPECT_EQ(a.Read(), to_all);
  EXPECT_EQ(b.Read(), to_all);
  EXPECT_FALSE(server().AddMsg(ReportLine(kC)));  // not a family the master knows
}

TEST_F(MyServerTest, ClientThatStopsReadingIsDroppedWithoutHoldingUpOthers) {
  TServerLimits limits;
  limits.max_queue_lines = 16;
  limits.max_queue_bytes = 256 * 1024;
  MakeServer(limits);
  RawPeer a = RawPeer::Join(server(), kA);
  RawPeer b = RawPeer::Join(server(), kB);
  // Its socket buffers fill first; once the per-client limits of 16 queued lines or 256 KiB are
  // passed, the server is expected to drop it.
  RawPeer stalled = RawPeer::Join(server(), kC);  // never reads

  // Far more than the socket buffers and the queue together can hold.
  const std::string bulk = ReportLine(kA) + std::string(32 * 1024, ' ');
  // The loop stops as soon as kC is gone. Up to 600 lines of over 32 KiB each come to about 19
  // MiB, far past those limits.
  for (int i = 0; i < 600 && HasClient(server(), kC); ++i) ASSERT_TRUE(a.Send(SendPcLine(kC, bulk)));
  EXPECT_TRUE(Eventually([&] { return !HasClient(server(), kC); }));
  // b's first line is the offline notice, so none of the flood meant for kC reached b.
  EXPECT_EQ(b.Read(), OfflineLine(kC));

  const std::string to_b = ReportLine(kA, 7);
  ASSERT_TRUE(a.Send(SendPcLine(kB, to_b)));
  EXPECT_EQ(b.Read(), to_b);
}

TEST_F(MyServerTest, LostClientIsAnnouncedOfflineToEveryOtherClient) {
  RawPeer a = RawPeer::Join(server(), kA);
  RawPeer b = RawPeer::Join(server(), kB);
  RawPeer c = RawPeer::Join(server(), kC);
  c.Close();
  EXPECT_EQ(a.Read(), OfflineLine(kC));
  EXPECT_EQ(b.Read(), OfflineLine(kC));
  EXPECT_TRUE(Eventually([&] { return !HasClient(server(), kC); }));
}

TEST_F(MyServerTest, RejoinFromTheSameAddressReplacesWithoutOffline) {
  RawPeer a = RawPeer::Join(server(), kA, "192.168.1.5");
  RawPeer b = RawPeer::Join(server(), kB);
  // The same PcID from the same address: the new connection takes over and the old one is closed.
  RawPeer a_again = RawPeer::Connect(server(), kA, "192.168.1.5");
  EXPECT_TRUE(a.IsClosedByServer());

  const std::string marker = ReportLine(kA, 1);
  ASSERT_TRUE(a_again.Send(SendAllLine(marker)));
  EXPECT_EQ(b.Read(), marker);  // and no "PcStatus_Offline" before it
  EXPECT_EQ(a_again.Read(), marker);
  // Only one entry remains for kA after the replacement.
  EXPECT_EQ(server().getClientPcIDs(), (std::vector<std::string>{kA, kB}));
}

TEST_F(MyServerTest, JoinUnderALiveMembersPcIDFromElsewhereIsRefused) {
  RawPeer a = RawPeer::Join(server(), kA, "192.168.1.5");
  // The same PcID from another address while the holder is live: the newcomer is closed.
  RawPeer impostor = RawPeer::Connect(server(), kA, "192.168.1.66");
  EXPECT_TRUE(impostor.IsClosedByServer());

  RawPeer b = RawPeer::Join(server(), kB);
  const std::string to_a = ReportLine(kB, 1);
  ASSERT_TRUE(b.Send(SendPcLine(kA, to_a)));
  EXPECT_EQ(a.Read(), to_a);  // the member kept its connection
}

TEST_F(MyServerTest, AnOlderConnectionNamingItselfLateCannotReplaceANewerOne) {
  // An empty first line is not sent, so this connection is accepted but stays unnamed until kA is
  // sent below.
  RawPeer stale = RawPeer::Connect(server(), "");  // accepted first, names itself last
  RawPeer current = RawPeer::Join(server(), kA);
  // By now kA belongs to the newer connection, so the late claim from the older one is refused.
  ASSERT_TRUE(stale.Send(kA));
  EXPECT_TRUE(stale.IsClosedByServer());
  const std::string marker = ReportLine(kA, 1);
  ASSERT_TRUE(current.Send(SendAllLine(marker)));
  EXPECT_EQ(current.Read(), marker);
}

TEST_F(MyServerTest, JoinFromElsewhereReplacesAConnectionSilentPastTheAliveWindow) {
  TServerLimits limits;
  // A zero window means any existing connection counts as silent, so a join from another address
  // replaces it.
  limits.alive_window = std::chrono::milliseconds(0);
  MakeServer(limits);
  RawPeer old_place = RawPeer::Join(server(), kA, "192.168.1.5");
  RawPeer new_place = RawPeer::Connect(server(), kA, "192.168.1.66");
  EXPECT_TRUE(old_place.IsClosedByServer());
  const std::string marker = ReportLine(kA, 1);
  ASSERT_TRUE(new_place.Send(SendAllLine(marker)));
  EXPECT_EQ(new_place.Read(), marker);
}

TEST_F(MyServerTest, ConnectionWithoutAProperPcIDIsClosed) {
  TServerLimits limits;
  // The 200 ms join wait bounds how long the silent case waits before being closed.
  limits.join_wait = std::chrono::milliseconds(200);
  MakeServer(limits);
  // Lower-case hex, eleven digits and free text are refused, and the empty entry sends nothing at
  // all.
  const char* const first_lines[] = {"0000000000a1", "0000000000A", "not an id", ""};  // "" stays silent
  for (const char* first_line : first_lines) {
    RawPeer peer = RawPeer::Connect(server(), first_line);
    ASSERT_TRUE(peer.IsConnected());
    EXPECT_TRUE(peer.IsClosedByServer()) << "first line \"" << first_line << "\"";
  }
  EXPECT_TRUE(server().getClientPcIDs().empty());
}

TEST_F(MyServerTest, ForgedAndForbiddenRelaysAreNotDelivered) {
  RawPeer a = RawPeer::Join(server(), kA);
  RawPeer b = RawPeer::Join(server(), kB);
  TAdvancePcConnMsg advance;  // its PcID stays empty: about no computer in particular
  advance.iConnPcID = kC;

  struct Case {
    const char* name;
    std::string line;
    std::string delivered;  // empty when nothing may arrive
  };
  const Case cases[] = {
      {"report in another's name to all", SendAllLine(ReportLine(kB)), ""},
      {"report in another's name to one", SendPcLine(kB, ReportLine(kC)), ""},
      {"offline announcement from a client", SendAllLine(OfflineLine(kC)), ""},
      {"offline announcement about itself", SendPcLine(kB, OfflineLine(kA)), ""},
      {"message with an empty PcID", SendPcLine(kB, advance.getMsg()), advance.getMsg()},
  };
  int marker_number = 100;
  for (const Case& c : cases) {
    // A distinct number per case keeps each marker unique.
    const std::string marker = ReportLine(kA, ++marker_number);
    ASSERT_TRUE(a.Send(c.line));
    ASSERT_TRUE(a.Send(SendPcLine(kB, marker)));
    // One sender's order is kept: whatever was let through arrives before the marker.
    if (!c.delivered.empty()) {
      EXPECT_EQ(b.Read(), c.delivered) << c.name;
    }
    EXPECT_EQ(b.Read(), marker) << c.name;
  }
  // Sending forbidden relays does not get the sender dropped.
  EXPECT_TRUE(HasClient(server(), kA));
}

TEST_F(MyServerTest, MalformedLinesAreIgnoredAndTheMasterKeepsWorking) {
  RawPeer a = RawPeer::Join(server(), kA);
  RawPeer b = RawPeer::Join(server(), kB);
  const std::string bad_lines[] = {
      "not json",
      "{\"MsgType\":",
      "[1,2,3]",
      "{\"MsgType\":\"Whatever_Type\",\"MsgStr\":\"{}\"}",
      "{\"MsgType\":\"SendClientMsg_SendAll\",\"MsgStr\":\"not json\"}",
      SendAllLine(""),
      SendAllLine("x"),
      SendPcLine(kB, "{}"),
      // An inner line holding a line break would split on the wire: never passed on.
      SendAllLine(ReportLine(kA) + "\r\n" + ReportLine(kA)),
  };
  // The ignored lines leave a connected, as the marker reaching both peers below shows.
  for (const std::string& line : bad_lines) ASSERT_TRUE(a.Send(line)) << line;
  const std::string marker = ReportLine(kA, 1);
  ASSERT_TRUE(a.Send(SendAllLine(marker)));
  EXPECT_EQ(b.Read(), marker);
  EXPECT_EQ(a.Read(), marker);
}

TEST_F(MyServerTest, OversizedLineDropsOnlyThatClient) {
  RawPeer a = RawPeer::Join(server(), kA);
  RawPeer b = RawPeer::Join(server(), kB);
  // Two bytes past the line limit and with no line end, so it can never form an acceptable line.
  std::string huge(MySocketUtil::kMaxLineBytes + 2, 'x');
  a.SendRaw(huge);  // may fail once the master has given up on it
  EXPECT_TRUE(a.IsClosedByServer());
  // Dropping a for this line is announced to the others like any lost client.
  EXPECT_EQ(b.Read(), OfflineLine(kA));

  RawPeer c = RawPeer::Join(server(), kC);
  const std::string marker = ReportLine(kC, 1);
  ASSERT_TRUE(c.Send(SendPcLine(kB, marker)));
  EXPECT_EQ(b.Read(), marker);
}

TEST_F(MyServerTest, RestartClosesEveryClientConnection) {
  RawPeer a = RawPeer::Join(server(), kA);
  RawPeer b = RawPeer::Join(server(), kB);
  // Every connection is closed, and the list empties shortly after, not necessarily at once.
  server().RestartServer();
  EXPECT_TRUE(a.IsClosedByServer());
  EXPECT_TRUE(b.IsClosedByServer());
  EXPECT_TRUE(Eventually([&] { return server().getClientPcIDs().empty(); }));

  // The restarted server still accepts new joins.
  RawPeer c = RawPeer::Join(server(), kC);
  EXPECT_EQ(server().getClientPcIDs(), std::vector<std::string>{kC});
}

TEST_F(MyServerTest, ReportsEveryJoinedClient) {
  std::vector<std::string> joined;
  std::mutex joined_lock;
  // The callback may run on a server thread, hence the lock around the vector.
  server().SetClientJoined([&](const std::string& pc_id) {
    std::lock_guard lock(joined_lock);
    joined.push_back(pc_id);
  });
  RawPeer a = RawPeer::Join(server(), kA);
  RawPeer b = RawPeer::Join(server(), kB);
  EXPECT_TRUE(Eventually([&] {
    std::lock_guard lock(joined_lock);
    return joined.size() == 2;
  }));
  std::lock_guard lock(joined_lock);
  EXPECT_EQ(joined, (std::vector<std::string>{kA, kB}));
}

}  // namespace
}  // namespace hw
