/*
 * Wraps one non-blocking IPv4 datagram socket that sends to and receives from numeric addresses.
 * Open creates the socket, binds it with address and port reuse and enables broadcast. On failure
 * it reports in UdpOpenResult which step failed and the errno. SendTo makes one send, retried only
 * on interruption, and tells a short send apart from an error. ReceiveFrom polls in slices of at
 * most 100 ms, checking the stop flag before each, and reads one datagram once the socket is
 * readable. The descriptor is handed over by a move and closed by the destructor.
 */
#include "platform/udp_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

namespace hw::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kPollSlice{100};

bool IsStopped(const std::atomic<bool>* stop) {
  return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// Parses only dotted numeric text, with no name lookup. Port 0 passes here so Open can bind any
// free port; SendTo rejects it itself.
std::optional<sockaddr_in> MakeAddress(const std::string& ip, int port) {
  if (port < 0 || port > 65535) return std::nullopt;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) return std::nullopt;
  return address;
}

std::string AddressText(const sockaddr_in& address) {
  std::array<char, INET_ADDRSTRLEN> text{};
  if (::inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size()) == nullptr) return {};
  return text.data();
}

UdpOpenResult Failure(UdpOpenStep step, int error_number) {
  UdpOpenResult result;
  result.failed_step = step;
  result.error_number = error_number;
  return result;
}

}  // namespace

UdpOpenResult UdpSocket::Open(const std::string& bind_ip, int port) {
  const auto address = MakeAddress(bind_ip, port);
  // An unparsable address or out-of-range port is reported as a Bind failure with EINVAL, before
  // any socket exists.
  if (!address) return Failure(UdpOpenStep::Bind, EINVAL);
  UdpSocket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.fd_ < 0) return Failure(UdpOpenStep::Create, errno);
  const int on = 1;
  // SO_REUSEPORT lets several sockets share the port. A failure of either option or of the bind is
  // reported as the Bind step.
  if (::setsockopt(socket.fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
      ::setsockopt(socket.fd_, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0 ||
      ::bind(socket.fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    return Failure(UdpOpenStep::Bind, errno);
  }
  if (::setsockopt(socket.fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
    return Failure(UdpOpenStep::Broadcast, errno);
  }
  UdpOpenResult result;
  // The socket is moved into the result only once every step has succeeded; on an early return its
  // destructor closes the descriptor.
  result.socket.emplace(std::move(socket));
  return result;
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

UdpSocket::~UdpSocket() {
  if (fd_ >= 0) ::close(fd_);
}

UdpSendResult UdpSocket::SendTo(const std::string& ip, int port, std::string_view bytes, int* error_number) {
  if (error_number != nullptr) *error_number = 0;
  const auto address = MakeAddress(ip, port);
  if (!address || port == 0 || fd_ < 0) {
    // EBADF when there is no descriptor, otherwise EINVAL for a bad address or port 0.
    if (error_number != nullptr) *error_number = fd_ < 0 ? EBADF : EINVAL;
    return UdpSendResult::Failed;
  }
  ssize_t sent = -1;
  do {
    sent = ::sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&*address),
                    sizeof *address);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) {
    if (error_number != nullptr) *error_number = errno;
    return UdpSendResult::Failed;
  }
  // One datagram send that took fewer bytes than given is reported as Partial, not as an error.
  return static_cast<std::size_t>(sent) < bytes.size() ? UdpSendResult::Partial : UdpSendResult::Ok;
}

ReadResult UdpSocket::ReceiveFrom(UdpDatagram& out, std::size_t max_bytes, milliseconds timeout,
                                  const std::atomic<bool>* stop) {
  // Clears the output first, so a result other than Ok leaves no stale bytes or source.
  out = {};
  if (fd_ < 0) return ReadResult::Closed;
  const auto deadline = Clock::now() + std::max(timeout, milliseconds::zero());
  for (;;) {
    if (IsStopped(stop)) return ReadResult::Stopped;
    // Time left is rounded up to whole milliseconds, so a wait of 0.4 ms still polls for 1 ms
    // rather than spinning at 0.
    const auto left = std::chrono::ceil<milliseconds>(std::max(deadline - Clock::now(), Clock::duration::zero()));
    pollfd entry{fd_, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(std::min(left, kPollSlice).count()));
    if (ready < 0 && errno != EINTR) return ReadResult::Closed;
    if (ready > 0) {
      sockaddr_in source{};
      socklen_t length = sizeof source;
      // The part of a longer datagram beyond the buffer is discarded by the system.
      out.bytes.resize(max_bytes);
      const ssize_t got = ::recvfrom(fd_, out.bytes.data(), out.bytes.size(), MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&source), &length);
      if (got >= 0) {
        out.bytes.resize(static_cast<std::size_t>(got));
        out.source_ip = AddressText(source);
        out.source_port = ntohs(source.sin_port);
        return ReadResult::Ok;
      }
      // ICMP errors of earlier sends surface here; the socket itself is fine.
      out.bytes.clear();
      // Interruption, a datagram gone before the read, and a refused earlier send all keep the
      // loop waiting.
      if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK && errno != ECONNREFUSED) {
        return ReadResult::Closed;
      }
    }
    // Checked after each slice, so a zero or negative time-out still polls once before giving
    // Timeout.
    if (Clock::now() >= deadline) return ReadResult::Timeout;
  }
}

int UdpSocket::LocalPort() const {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  // 0 when there is no descriptor or getsockname fails.
  if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

}  // namespace hw::platform
