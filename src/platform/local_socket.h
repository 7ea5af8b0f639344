// Local stream sockets (Unix domain) for the control interface: one request and
// one reply per line. Every read and accept waits at most the given time.
// Objects are move-only owners of their descriptors; not shared between threads.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace hw::platform {

class LocalStream {
 public:
  // Connects to the socket file; nullopt if nobody listens there.
  static std::optional<LocalStream> Connect(const std::string& socket_path);

  LocalStream(LocalStream&& other) noexcept;
  LocalStream& operator=(LocalStream&& other) noexcept;
  LocalStream(const LocalStream&) = delete;
  LocalStream& operator=(const LocalStream&) = delete;
  ~LocalStream();

  // Sends all bytes; false on error (never raises SIGPIPE).
  bool WriteAll(const std::string& data);
  // Reads up to and without the next "\n". nullopt on time-out, error, end of
  // stream before a newline, or a line longer than `max_bytes`.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout, std::size_t max_bytes);

 private:
  friend class LocalListener;
  explicit LocalStream(int fd) : fd_(fd) {}
  int fd_ = -1;
  std::string buffer_;
};

class LocalListener {
 public:
  // Binds and listens on `socket_path` with mode 0600, replacing a stale file.
  static std::optional<LocalListener> Listen(const std::string& socket_path);

  LocalListener(LocalListener&& other) noexcept;
  LocalListener& operator=(LocalListener&& other) noexcept;
  LocalListener(const LocalListener&) = delete;
  LocalListener& operator=(const LocalListener&) = delete;
  ~LocalListener();  // closes and removes the socket file

  // Waits at most `timeout` for a client; nullopt on time-out or error.
  std::optional<LocalStream> Accept(std::chrono::milliseconds timeout);

 private:
  LocalListener(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

}  // namespace hw::platform
