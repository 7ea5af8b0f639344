#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/resolve.h"

namespace hw::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kPollSlice{100};
constexpr std::size_t kReadChunk = 64 * 1024;
// Consumed bytes are dropped from the front of the buffer once this many gather.
constexpr std::size_t kCompactAfter = 64 * 1024;
constexpr std::string_view kLineEnd = "\r\n";

// Limits beyond a century mean "no limit"; they would overflow the clock.
Clock::time_point DeadlineAfter(milliseconds timeout) {
  if (timeout > std::chrono::hours(24 * 365 * 100)) return Clock::time_point::max();
  return Clock::now() + std::max(timeout, milliseconds::zero());
}

bool IsStopped(const std::atomic<bool>* stop) {
  return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// Waits for `events` on `fd` until the deadline, in slices that check `stop`.
// Any reported event counts as ready: the following call learns what it was.
ReadResult PollUntil(int fd, short events, Clock::time_point deadline, const std::atomic<bool>* stop) {
  for (;;) {
    if (IsStopped(stop)) return ReadResult::Stopped;
    if (fd < 0) return ReadResult::Closed;
    const auto now = Clock::now();
    const auto left = deadline == Clock::time_point::max()
                          ? kPollSlice
                          : std::chrono::ceil<milliseconds>(std::max(deadline - now, Clock::duration::zero()));
    const auto slice = std::min(left, kPollSlice);
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(slice.count()));
    if (ready > 0) return ReadResult::Ok;
    if (ready < 0 && errno != EINTR) return ReadResult::Closed;
    if (Clock::now() >= deadline) return ReadResult::Timeout;
  }
}

// Options every connected socket of ours carries. A send that the peer does not
// take for the time-out fails rather than blocking its thread for good.
void PrepareConnected(int fd) {
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  timeval send_timeout{};
  send_timeout.tv_sec = static_cast<time_t>(
      std::chrono::duration_cast<std::chrono::seconds>(TcpSocket::kDefaultSendTimeout).count());
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &send_timeout, sizeof send_timeout);
}

bool MakeAddress(const std::string& host, int port, sockaddr_in& address) {
  if (port < 0 || port > 65535) return false;
  const auto ip = ResolveIPv4(host);
  if (!ip) return false;
  address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return ::inet_pton(AF_INET, ip->c_str(), &address.sin_addr) == 1;
}

std::string AddressText(const sockaddr_in& address) {
  std::array<char, INET_ADDRSTRLEN> text{};
  if (::inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size()) == nullptr) return {};
  return text.data();
}

std::optional<sockaddr_in> PeerOf(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (fd < 0 || ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
  return address;
}

std::optional<sockaddr_in> LocalOf(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (fd < 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
  return address;
}

bool IsTransientAcceptError(int error) {
  // Connections that went away before accept, and the network errors Linux passes
  // on from the pending connection: the listener itself is fine.
  switch (error) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
      return true;
    default:
      return false;
  }
}

std::mutex source_mutex;
std::string source_address;

std::string SourceAddress() {
  std::lock_guard lock(source_mutex);
  return source_address;
}

// Binds to the chosen source address; a failure leaves the choice to the
// system rather than failing the connection.
void BindSource(int fd) {
  const std::string source = SourceAddress();
  if (source.empty() || source == "0.0.0.0") return;
  sockaddr_in local;
  if (!MakeAddress(source, 0, local)) return;
  static_cast<void>(::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local));
}

}  // namespace

void TcpSocket::SetSourceAddress(const std::string& address) {
  std::lock_guard lock(source_mutex);
  source_address = address;
}

// ---- TcpSocket

TcpSocket::TcpSocket(int fd) : fd_(fd) {}

std::optional<TcpSocket> TcpSocket::Connect(const std::string& host, int port, milliseconds timeout,
                                            const std::atomic<bool>* stop) {
  sockaddr_in address;
  if (IsStopped(stop) || port <= 0 || !MakeAddress(host, port, address)) return std::nullopt;
  const auto deadline = DeadlineAfter(timeout);
  TcpSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  const int fd = socket.fd_.load();
  if (fd < 0) return std::nullopt;
  BindSource(fd);

  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno != EINPROGRESS && errno != EINTR) return std::nullopt;
    if (PollUntil(fd, POLLOUT, deadline, stop) != ReadResult::Ok) return std::nullopt;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return std::nullopt;
    // A poll can report the end of an attempt that did not produce a connection.
    if (!PeerOf(fd)) return std::nullopt;
  }
  // Blocking from here: sends wait within the send time-out, reads go through poll.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return std::nullopt;
  PrepareConnected(fd);
  return socket;
}

TcpSocket::TcpSocket(TcpSocket&& other) noexcept
    : fd_(other.fd_.exchange(-1)),
      shut_down_(other.shut_down_.load()),
      buffer_(std::move(other.buffer_)),
      buffer_start_(std::exchange(other.buffer_start_, 0)),
      stall_timeout_(other.stall_timeout_) {
  other.buffer_.clear();
}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_.exchange(-1);
    shut_down_ = other.shut_down_.load();
    buffer_ = std::move(other.buffer_);
    other.buffer_.clear();
    buffer_start_ = std::exchange(other.buffer_start_, 0);
    stall_timeout_ = other.stall_timeout_;
  }
  return *this;
}

TcpSocket::~TcpSocket() { Close(); }

void TcpSocket::Close() {
  const int fd = fd_.exchange(-1);
  if (fd >= 0) ::close(fd);
}

bool TcpSocket::SendAll(std::string_view bytes) {
  const int fd = fd_.load();
  if (fd < 0) return false;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;  // includes the send time-out (EAGAIN)
    }
    if (n == 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

ReadResult TcpSocket::WaitUntil(Clock::time_point deadline, const std::atomic<bool>* stop) const {
  return PollUntil(fd_.load(), POLLIN, deadline, stop);
}

ReadResult TcpSocket::Fill(Clock::time_point deadline, const std::atomic<bool>* stop) {
  for (;;) {
    const ReadResult waited = WaitUntil(deadline, stop);
    if (waited != ReadResult::Ok) return waited;
    if (buffer_start_ >= kCompactAfter && buffer_start_ * 2 >= buffer_.size()) {
      buffer_.erase(0, buffer_start_);
      buffer_start_ = 0;
    }
    const std::size_t old_size = buffer_.size();
    buffer_.resize(old_size + kReadChunk);
    const ssize_t n = ::recv(fd_.load(), buffer_.data() + old_size, kReadChunk, MSG_DONTWAIT);
    buffer_.resize(old_size + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n > 0) return ReadResult::Ok;
    if (n == 0) return ReadResult::Closed;
    if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return ReadResult::Closed;
  }
}

ReadResult TcpSocket::ReadLine(std::string& out, milliseconds first_byte_timeout, std::size_t max_bytes,
                               const std::atomic<bool>* stop) {
  out.clear();
  auto deadline = DeadlineAfter(first_byte_timeout);
  // Unread bytes already searched for the line end; kept relative to the unread
  // start because Fill may move the unread bytes to the front of the buffer.
  std::size_t scanned = 0;
  for (;;) {
    const std::size_t end = buffer_.find(kLineEnd, buffer_start_ + scanned);
    if (end != std::string::npos) {
      if (end - buffer_start_ > max_bytes) return ReadResult::TooLong;
      out.assign(buffer_, buffer_start_, end - buffer_start_);
      buffer_start_ = end + kLineEnd.size();
      if (buffer_start_ == buffer_.size()) {
        buffer_.clear();
        buffer_start_ = 0;
      }
      return ReadResult::Ok;
    }
    const std::size_t pending = buffer_.size() - buffer_start_;
    // Room for the line and its "\r": beyond that no line end can make it fit.
    if (pending > 0 && pending - 1 > max_bytes) return ReadResult::TooLong;
    // A "\r" at the end may pair with the next byte, so it is searched again.
    scanned = pending > 0 ? pending - 1 : 0;
    // Once the line has begun, each wait gets the stall limit instead.
    if (pending > 0) deadline = DeadlineAfter(stall_timeout_);
    const ReadResult filled = Fill(deadline, stop);
    if (filled != ReadResult::Ok) return filled;
  }
}

ReadResult TcpSocket::ReadSome(char* buffer, std::size_t size, std::size_t& got, milliseconds timeout,
                               const std::atomic<bool>* stop) {
  got = 0;
  if (size == 0) return ReadResult::Ok;
  if (buffer_start_ < buffer_.size()) {
    got = std::min(size, buffer_.size() - buffer_start_);
    std::memcpy(buffer, buffer_.data() + buffer_start_, got);
    buffer_start_ += got;
    if (buffer_start_ == buffer_.size()) {
      buffer_.clear();
      buffer_start_ = 0;
    }
    return ReadResult::Ok;
  }
  const auto deadline = DeadlineAfter(timeout);
  for (;;) {
    const ReadResult waited = WaitUntil(deadline, stop);
    if (waited != ReadResult::Ok) return waited;
    const ssize_t n = ::recv(fd_.load(), buffer, size, MSG_DONTWAIT);
    if (n > 0) {
      got = static_cast<std::size_t>(n);
      return ReadResult::Ok;
    }
    if (n == 0) return ReadResult::Closed;
    if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return ReadResult::Closed;
  }
}

ReadResult TcpSocket::WaitReadable(milliseconds timeout, const std::atomic<bool>* stop) {
  if (buffer_start_ < buffer_.size()) return ReadResult::Ok;
  return WaitUntil(DeadlineAfter(timeout), stop);
}

void TcpSocket::Shutdown() {
  const int fd = fd_.load();
  if (fd < 0) return;
  shut_down_ = true;
  ::shutdown(fd, SHUT_RDWR);
}

bool TcpSocket::IsOpen() const { return fd_.load() >= 0 && !shut_down_.load(); }

std::string TcpSocket::PeerAddress() const {
  const auto address = PeerOf(fd_.load());
  return address ? AddressText(*address) : std::string();
}

int TcpSocket::PeerPort() const {
  const auto address = PeerOf(fd_.load());
  return address ? ntohs(address->sin_port) : 0;
}

std::string TcpSocket::LocalAddress() const {
  const auto address = LocalOf(fd_.load());
  return address ? AddressText(*address) : std::string();
}

// ---- TcpListener

std::optional<TcpListener> TcpListener::Listen(const std::string& bind_address, int port) {
  sockaddr_in address;
  if (!MakeAddress(bind_address, port, address)) return std::nullopt;
  // Non-blocking, so an accept after a wake-up never hangs on a connection
  // that went away in between.
  TcpListener listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (listener.fd_ < 0) return std::nullopt;
  const int on = 1;
  if (::setsockopt(listener.fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) return std::nullopt;
  if (::bind(listener.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return std::nullopt;
  if (::listen(listener.fd_, SOMAXCONN) != 0) return std::nullopt;
  return listener;
}

TcpListener::TcpListener(TcpListener&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TcpListener& TcpListener::operator=(TcpListener&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

TcpListener::~TcpListener() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<TcpSocket> TcpListener::Accept(milliseconds timeout, bool* failed) {
  if (failed != nullptr) *failed = false;
  if (fd_ < 0) {
    if (failed != nullptr) *failed = true;
    return std::nullopt;
  }
  const auto deadline = DeadlineAfter(timeout);
  for (;;) {
    const ReadResult waited = PollUntil(fd_, POLLIN, deadline, nullptr);
    if (waited == ReadResult::Timeout) return std::nullopt;
    if (waited != ReadResult::Ok) {
      if (failed != nullptr) *failed = true;
      return std::nullopt;
    }
    // Accepted sockets are blocking whatever the listener's mode.
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) {
      PrepareConnected(client);
      return TcpSocket(client);
    }
    if (!IsTransientAcceptError(errno)) {
      if (failed != nullptr) *failed = true;
      return std::nullopt;
    }
    if (Clock::now() >= deadline) return std::nullopt;
  }
}

int TcpListener::Port() const {
  const auto address = LocalOf(fd_);
  return address ? ntohs(address->sin_port) : 0;
}

}  // namespace hw::platform
