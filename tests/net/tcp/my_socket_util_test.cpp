/*
 * Tests MySocketUtil's line framing over a real connected TCP pair, reading the raw wire through
 * the platform socket to see exactly what the helpers send. A text that is exactly 510 bytes long,
 * or that ends in kLongLineMarker, is sent with one extra marker, and the receiving helpers strip
 * one trailing marker. The other tests cover texts refused because they cannot travel as one line,
 * timeouts, a closed peer, the IsSocketStop flag, and raw reads that continue after a line.
 */
#include "net/tcp/my_socket_util.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "core/process/process_flags.h"
#include "platform/tcp_test_pair.h"

namespace hw {
namespace {

using namespace std::chrono_literals;
using platform::ReadResult;
using platform::testing::MakeTcpTestPair;

constexpr auto kPatience = 10s;  // only so a fault fails instead of hanging
const std::string kMarker(MySocketUtil::kLongLineMarker);

class MySocketUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pair_ = MakeTcpTestPair();
    // A fatal assertion in SetUp skips the test body, so no test runs on a half-made pair.
    ASSERT_TRUE(pair_.client && pair_.server);
  }
  // Runs after every test, including the one that sets IsSocketStop for the whole process.
  void TearDown() override { ResetProcessFlags(); }

  platform::TcpSocket& sender() { return *pair_.client; }
  platform::TcpSocket& receiver() { return *pair_.server; }

  // The line as it travelled, before the receiver's framing.
  std::string WireLine() {
    std::string line;
    // EXPECT is used rather than ASSERT because this helper returns a value; the 1 MiB limit is
    // far above any line sent here.
    EXPECT_EQ(receiver().ReadLine(line, kPatience, 1 << 20), ReadResult::Ok);
    return line;
  }

  platform::testing::TcpTestPair pair_;
};

TEST_F(MySocketUtilTest, MarksExactly510BytesAndTextsEndingInTheMarker) {
  struct Case {
    const char* name;
    std::string text;
    bool marked;
  };
  // The marker here is followed by more text, so it must travel unchanged.
  const std::string middle = std::string(100, 'm') + kMarker + "tail";
  // Only an exact 510 bytes or a trailing marker gets marked; 509 and 511 bytes do not, and 255
  // two-byte characters make exactly 510 bytes.
  const Case cases[] = {
      {"509 bytes", std::string(509, 'a'), false},
      {"510 bytes", std::string(510, 'b'), true},
      {"511 bytes", std::string(511, 'c'), false},
      // Multi-byte characters: the rule counts bytes, not characters.
      {"510 bytes of 2-byte chars", [] { std::string s; for (int i = 0; i < 255; ++i) s += "\xC3\xA9"; return s; }(), true},
      {"ends with the marker", "abc" + kMarker, true},
      {"510 bytes ending with the marker", std::string(490, 'd') + kMarker, true},
      {"the marker alone", kMarker, true},
      {"marker in the middle", middle, false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Example: "abc" + marker goes out as "abc" + marker + marker, and the 2 added to the expected
    // size is the CRLF.
    const std::string on_wire = c.text + (c.marked ? kMarker : "");
    EXPECT_EQ(MySocketUtil::SendString(sender(), c.text), on_wire.size() + 2);
    EXPECT_EQ(WireLine(), on_wire);
    // And the receiving side gives the text back as it was.
    ASSERT_GT(MySocketUtil::SendString(sender(), c.text), 0u);
    EXPECT_EQ(MySocketUtil::RevString(receiver()), c.text);
  }
}

TEST_F(MySocketUtilTest, StripsOnlyATrailingMarkerFromOtherSenders) {
  // SendAll bypasses SendString's marking, as a peer without it would send.
  ASSERT_TRUE(sender().SendAll("x" + kMarker + "y\r\n" + std::string(510, 'z') + kMarker + "\r\n"));
  EXPECT_EQ(MySocketUtil::RevData(receiver()), "x" + kMarker + "y");
  // Only the marker at the very end is removed; the one inside the first line stays.
  EXPECT_EQ(MySocketUtil::RevData(receiver()), std::string(510, 'z'));
}

TEST_F(MySocketUtilTest, RefusesTextsThatWouldNotArriveAsOneLine) {
  EXPECT_EQ(MySocketUtil::SendString(sender(), "two\r\nlines"), 0u);
  EXPECT_EQ(MySocketUtil::SendString(sender(), std::string(MySocketUtil::kMaxLineBytes + 1, 'x')), 0u);
  // Nothing of them reached the wire; a lone "\n" or "\r" is not a line end.
  ASSERT_GT(MySocketUtil::SendString(sender(), "a\nb\rc"), 0u);
  EXPECT_EQ(MySocketUtil::RevData(receiver()), "a\nb\rc");
}

TEST_F(MySocketUtilTest, AnOverlongLineCountsAsALostConnection) {
  const std::string huge(MySocketUtil::kMaxLineBytes + 1, 'x');
  // Sent from another thread because a line this long can fill the socket buffers and block
  // SendAll.
  auto send = std::async(std::launch::async, [&] { return sender().SendAll(huge + "\r\n"); });
  // The overlong line yields an empty result, the same as a lost connection.
  EXPECT_EQ(MySocketUtil::RevString(receiver()), "");
  pair_.server.reset();  // lets a sender still blocked on a full buffer fail
  ASSERT_EQ(send.wait_for(kPatience), std::future_status::ready);
}

TEST_F(MySocketUtilTest, RevDataGivesUpOnSilenceButKeepsTheConnection) {
  // A 100 ms limit with nothing sent returns empty, and the socket remains usable afterwards.
  EXPECT_EQ(MySocketUtil::RevData(receiver(), 100ms), "");
  ASSERT_GT(MySocketUtil::SendString(sender(), "late"), 0u);
  EXPECT_EQ(MySocketUtil::RevData(receiver(), 0), "late");  // already there: no wait needed
}

TEST_F(MySocketUtilTest, ReceivesEndEmptySoonAfterThePeerCloses) {
  pair_.client.reset();
  // The default limit is 60 s; the answer must come from the closed socket.
  auto line = std::async(std::launch::async, [&] { return MySocketUtil::RevData(receiver()); });
  ASSERT_EQ(line.wait_for(kPatience), std::future_status::ready);
  // A closed peer reads as an empty line.
  EXPECT_EQ(line.get(), "");
  char raw[8];
  // After the close, a raw read reports -1.
  EXPECT_EQ(MySocketUtil::RevBuf(receiver(), raw, sizeof raw), -1);
}

TEST_F(MySocketUtilTest, IsSocketStopEndsEveryWait) {
  auto line = std::async(std::launch::async, [&] { return MySocketUtil::RevString(receiver()); });
  // Gives the reader time to start waiting before the flag is set.
  std::this_thread::sleep_for(20ms);
  IsSocketStop = true;
  ASSERT_EQ(line.wait_for(kPatience), std::future_status::ready);
  EXPECT_EQ(line.get(), "");
  char raw[8];
  // The flag stays set, so each later call returns at once until TearDown clears it.
  EXPECT_EQ(MySocketUtil::RevBuf(receiver(), raw, sizeof raw), -1);
  EXPECT_EQ(MySocketUtil::RevBusyData(receiver()), "");
}

TEST_F(MySocketUtilTest, RawDataAfterALineComesFromTheSameBuffer) {
  // Both parts go in one send, so RevString may read past the line; RevBuf has to return those
  // bytes before reading the socket again.
  ASSERT_TRUE(sender().SendAll("Begin\r\nRAW-BYTES"));
  EXPECT_EQ(MySocketUtil::RevString(receiver()), "Begin");
  char raw[64];
  const auto got = MySocketUtil::RevBuf(receiver(), raw, sizeof raw);
  ASSERT_GT(got, 0);
  EXPECT_EQ(std::string(raw, static_cast<std::size_t>(got)), "RAW-BYTES");
}

TEST_F(MySocketUtilTest, RevBusyDataPassesALineThrough) {
  ASSERT_GT(MySocketUtil::SendString(sender(), "OK"), 0u);
  EXPECT_EQ(MySocketUtil::RevBusyData(receiver()), "OK");
  // RevBusyData leaves the connection open after a normal line.
  EXPECT_TRUE(receiver().IsOpen());
}

}  // namespace
}  // namespace hw
