/*
 * Exercises UDP sockets over loopback: opening on an address and port, sending and receiving whole
 * datagrams with their source, cutting long ones to the caller's limit, sharing one port between
 * two sockets, and ending receives by time limit, stop flag or a moved-from socket. Tests open
 * their sockets through OpenOrFail, so a failed open ends the test at once.
 */
#include "platform/udp_socket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>

namespace hw::platform {
namespace {

using namespace std::chrono_literals;

// Bound for waits that should end at once, only so a fault fails instead of hanging.
constexpr auto kPatience = 5s;

// Reports the error number of a failed step through EXPECT, then throws, because ASSERT macros
// cannot be used in a function that returns a value.
UdpSocket OpenOrFail(const std::string& ip, int port) {
  UdpOpenResult opened = UdpSocket::Open(ip, port);
  EXPECT_EQ(opened.failed_step, UdpOpenStep::None) << opened.error_number;
  if (!opened.socket) throw std::runtime_error("cannot open a UDP socket on " + ip);
  return std::move(*opened.socket);
}

TEST(UdpSocket, DatagramsArriveWholeWithTheirSourceAndLongOnesAreCut) {
  UdpSocket receiver = OpenOrFail("127.0.0.1", 0);
  UdpSocket sender = OpenOrFail("127.0.0.1", 0);
  // Port 0 asks the system for a free port, so the real one is read back before anything is sent
  // to it.
  const int port = receiver.LocalPort();
  ASSERT_GT(port, 0);

  // The zero byte in the middle checks that payloads are taken by length, not as C strings.
  ASSERT_EQ(sender.SendTo("127.0.0.1", port, std::string("a\0b", 3)), UdpSendResult::Ok);
  ASSERT_EQ(sender.SendTo("127.0.0.1", port, std::string(100, 'x')), UdpSendResult::Ok);
  ASSERT_EQ(sender.SendTo("127.0.0.1", port, "next"), UdpSendResult::Ok);

  UdpDatagram got;
  // A limit of 16 leaves this three-byte datagram whole.
  ASSERT_EQ(receiver.ReceiveFrom(got, 16, kPatience), ReadResult::Ok);
  EXPECT_EQ(got.bytes, std::string("a\0b", 3));
  EXPECT_EQ(got.source_ip, "127.0.0.1");
  EXPECT_EQ(got.source_port, sender.LocalPort());
  // Cut to the limit; what was beyond it does not leak into the next datagram.
  ASSERT_EQ(receiver.ReceiveFrom(got, 16, kPatience), ReadResult::Ok);
  EXPECT_EQ(got.bytes, std::string(16, 'x'));
  ASSERT_EQ(receiver.ReceiveFrom(got, 16, kPatience), ReadResult::Ok);
  EXPECT_EQ(got.bytes, "next");
}

TEST(UdpSocket, InstancesShareOnePortAndEachHearsALoopbackBroadcast) {
  UdpSocket first = OpenOrFail("0.0.0.0", 0);
  const int port = first.LocalPort();
  // The test relies on Open letting a second socket bind a port that is already in use.
  UdpSocket second = OpenOrFail("0.0.0.0", port);
  UdpSocket sender = OpenOrFail("127.0.0.1", 0);

  ASSERT_EQ(sender.SendTo("127.255.255.255", port, "hello"), UdpSendResult::Ok);
  for (UdpSocket* socket : {&first, &second}) {
    UdpDatagram got;
    ASSERT_EQ(socket->ReceiveFrom(got, 64, kPatience), ReadResult::Ok);
    EXPECT_EQ(got.bytes, "hello");
    EXPECT_EQ(got.source_ip, "127.0.0.1");
  }
}

TEST(UdpSocket, ReceiveEndsByTimeLimitOrStop) {
  UdpSocket socket = OpenOrFail("127.0.0.1", 0);
  UdpDatagram got;
  EXPECT_EQ(socket.ReceiveFrom(got, 64, 30ms), ReadResult::Timeout);
  // A zero limit reports Timeout, not an error, when nothing is waiting.
  EXPECT_EQ(socket.ReceiveFrom(got, 64, 0ms), ReadResult::Timeout);

  std::atomic<bool> stop{false};
  auto waiting = std::async(std::launch::async, [&] {
    UdpDatagram none;
    return socket.ReceiveFrom(none, 64, 60s, &stop);
  });
  // The stop may be set before the receive starts waiting; either way the 60s limit must not be
  // waited out.
  stop = true;
  ASSERT_EQ(waiting.wait_for(kPatience), std::future_status::ready);
  EXPECT_EQ(waiting.get(), ReadResult::Stopped);
}

TEST(UdpSocket, BadAddressesFailWithoutASocket) {
  struct Case {
    const char* ip;
    int port;
  };
  // Each case is refused at the Bind step: an unparsable address, a port above 65535, and a
  // negative port.
  for (const Case& c : {Case{"not an address", 0}, Case{"127.0.0.1", 70000}, Case{"127.0.0.1", -1}}) {
    SCOPED_TRACE(c.ip);
    const UdpOpenResult opened = UdpSocket::Open(c.ip, c.port);
    EXPECT_FALSE(opened.socket);
    EXPECT_EQ(opened.failed_step, UdpOpenStep::Bind);
  }

  UdpSocket socket = OpenOrFail("127.0.0.1", 0);
  int error = 0;
  // An address that does not resolve fails the send and leaves a nonzero error number.
  EXPECT_EQ(socket.SendTo("no.such.address", 5000, "x", &error), UdpSendResult::Failed);
  EXPECT_NE(error, 0);
  // Port 0 is not accepted as a destination.
  EXPECT_EQ(socket.SendTo("127.0.0.1", 0, "x", &error), UdpSendResult::Failed);

  // A moved-from socket holds nothing and says so instead of using a stale descriptor.
  UdpSocket taken = std::move(socket);
  EXPECT_EQ(socket.SendTo("127.0.0.1", taken.LocalPort(), "x", &error), UdpSendResult::Failed);
  UdpDatagram got;
  // Receiving on a moved-from socket reports Closed rather than Timeout.
  EXPECT_EQ(socket.ReceiveFrom(got, 64, 0ms), ReadResult::Closed);
}

}  // namespace
}  // namespace hw::platform
