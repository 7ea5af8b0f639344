#include "platform/local_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace hw::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Fills a socket address; false when the path does not fit (cutting it would
// name another file) or holds a NUL.
bool MakeAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path ||
      path.find('\0') != std::string::npos) {
    return false;
  }
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Waits until `fd` is readable or the deadline passes; signals do not cut the wait short.
bool WaitReadable(int fd, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd entry{fd, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(std::max<long long>(0, left.count())));
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR || Clock::now() >= deadline) return false;
  }
}

int ConnectFd(const sockaddr_un& address) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<LocalStream> LocalStream::Connect(const std::string& socket_path) {
  sockaddr_un address;
  if (!MakeAddress(socket_path, address)) return std::nullopt;
  const int fd = ConnectFd(address);
  if (fd < 0) return std::nullopt;
  return LocalStream(fd);
}

LocalStream::LocalStream(LocalStream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), buffer_(std::move(other.buffer_)) {}

LocalStream& LocalStream::operator=(LocalStream&& other) noexcept {
  if (this != &other) {
    CloseFd(fd_);
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
  }
  return *this;
}

LocalStream::~LocalStream() { CloseFd(fd_); }

bool LocalStream::WriteAll(const std::string& data) {
  if (fd_ < 0) return false;
  std::size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::string> LocalStream::ReadLine(std::chrono::milliseconds timeout,
                                                 std::size_t max_bytes) {
  if (fd_ < 0) return std::nullopt;
  const auto deadline = Clock::now() + timeout;
  std::size_t searched = 0;
  for (;;) {
    const auto newline = buffer_.find('\n', searched);
    if (newline != std::string::npos) {
      if (newline > max_bytes) return std::nullopt;
      std::string line = buffer_.substr(0, newline);
      buffer_.erase(0, newline + 1);
      return line;
    }
    // The whole allowance is here and no end of line: the line is too long.
    if (buffer_.size() > max_bytes) return std::nullopt;
    searched = buffer_.size();
    if (!WaitReadable(fd_, deadline)) return std::nullopt;
    char chunk[4096];
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return std::nullopt;
    }
    if (got == 0) return std::nullopt;  // the peer closed before ending the line
    buffer_.append(chunk, static_cast<std::size_t>(got));
  }
}

std::optional<LocalListener> LocalListener::Listen(const std::string& socket_path) {
  sockaddr_un address;
  if (!MakeAddress(socket_path, address)) return std::nullopt;

  struct stat existing {};
  if (::lstat(socket_path.c_str(), &existing) == 0) {
    // Only a socket nobody answers on is stale; any other file is not ours to remove.
    if (!S_ISSOCK(existing.st_mode)) return std::nullopt;
    const int live = ConnectFd(address);
    if (live >= 0) {
      ::close(live);
      return std::nullopt;
    }
    if (::unlink(socket_path.c_str()) != 0 && errno != ENOENT) return std::nullopt;
  }

  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return std::nullopt;
  // On Linux the mode of the socket is taken over by the file bind creates, so
  // the file is never reachable by others, not even between bind and chmod.
  ::fchmod(fd, 0600);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    CloseFd(fd);
    return std::nullopt;
  }
  if (::chmod(socket_path.c_str(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    ::unlink(socket_path.c_str());
    CloseFd(fd);
    return std::nullopt;
  }
  return LocalListener(fd, socket_path);
}

LocalListener::LocalListener(LocalListener&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {
  other.path_.clear();
}

LocalListener& LocalListener::operator=(LocalListener&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0 && !path_.empty()) ::unlink(path_.c_str());
    CloseFd(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

LocalListener::~LocalListener() {
  if (fd_ >= 0 && !path_.empty()) ::unlink(path_.c_str());
  CloseFd(fd_);
}

std::optional<LocalStream> LocalListener::Accept(std::chrono::milliseconds timeout) {
  if (fd_ < 0) return std::nullopt;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (!WaitReadable(fd_, deadline)) return std::nullopt;
    // The accepted stream is blocking: reads wait through poll, writes run to the end.
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) return LocalStream(client);
    // A client that gave up between the wake-up and accept: wait for the next.
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
      return std::nullopt;
    }
    if (Clock::now() >= deadline) return std::nullopt;
  }
}

}  // namespace hw::platform
