// IPv4 TCP sockets for the connections between computers: a connected stream
// with one buffered reader (lines and raw data share it, as file data follows
// lines on the same connection) and a listening socket.
//
// Every wait is a poll in slices of at most 100 ms that checks an optional stop
// flag, so a wait ends within about 100 ms of a stop. Objects are move-only
// owners of their descriptors and are used by one thread at a time, except that
// TcpSocket::Shutdown may be called from any thread to wake the owner.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hw::platform {

enum class ReadResult {
  Ok,
  Timeout,  // nothing arrived within the limit
  Closed,   // the peer closed, the connection broke, or it was shut down
  TooLong,  // the line exceeds the allowed length; the stream is unusable
  Stopped,  // the stop flag was set
};

class TcpSocket {
 public:
  // Time a send may wait for the peer to take data before the connection is
  // given up, and the longest pause allowed inside a line once it has begun.
  static constexpr std::chrono::milliseconds kDefaultSendTimeout{60'000};
  static constexpr std::chrono::milliseconds kDefaultStallTimeout{60'000};

  // The address outgoing connections leave from: the address this computer
  // listens on when that is one address, so a peer sees the same address it
  // knows this computer by (several instances on one machine each listen on
  // their own loopback address). Empty or "0.0.0.0": the system chooses.
  // Thread-safe; set when the listening address changes.
  static void SetSourceAddress(const std::string& address);

  // Connects to `host` (dotted address or name) within `timeout`; ends early
  // when `*stop` becomes true. TCP_NODELAY is on. nullopt on any failure.
  static std::optional<TcpSocket> Connect(const std::string& host, int port,
                                          std::chrono::milliseconds timeout,
                                          const std::atomic<bool>* stop = nullptr);

  TcpSocket(TcpSocket&& other) noexcept;
  TcpSocket& operator=(TcpSocket&& other) noexcept;
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;
  ~TcpSocket();

  // Sends every byte; false on error or when the peer takes nothing for the
  // send time-out. Never raises SIGPIPE.
  bool SendAll(std::string_view bytes);

  // Reads up to and without the next "\r\n" into `out`. `first_byte_timeout`
  // covers the wait for the line to begin (milliseconds::max() waits without
  // limit); after that each further wait may last the stall time-out. A line
  // longer than `max_bytes` gives TooLong. `out` is cleared unless Ok.
  ReadResult ReadLine(std::string& out, std::chrono::milliseconds first_byte_timeout,
                      std::size_t max_bytes, const std::atomic<bool>* stop = nullptr);

  // Buffered bytes first; otherwise waits up to `timeout` and reads what one
  // receive gives, at most `size` bytes. `got` is 0 unless Ok.
  ReadResult ReadSome(char* buffer, std::size_t size, std::size_t& got,
                      std::chrono::milliseconds timeout, const std::atomic<bool>* stop = nullptr);

  // Ok when bytes are buffered or the socket is readable (a closed peer counts
  // as readable: the next read reports Closed).
  ReadResult WaitReadable(std::chrono::milliseconds timeout, const std::atomic<bool>* stop = nullptr);

  // Ends both directions without closing the descriptor, so a thread blocked
  // on this socket wakes with Closed. Safe from any thread.
  void Shutdown();

  // Holds a descriptor and was not shut down (says nothing about the peer).
  bool IsOpen() const;
  std::string PeerAddress() const;
  int PeerPort() const;
  std::string LocalAddress() const;

  // For tests and callers that need a shorter give-up time.
  void SetStallTimeout(std::chrono::milliseconds timeout) { stall_timeout_ = timeout; }

 private:
  friend class TcpListener;
  explicit TcpSocket(int fd);

  // Reads once into the buffer after waiting up to `deadline`.
  ReadResult Fill(std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* stop);
  ReadResult WaitUntil(std::chrono::steady_clock::time_point deadline,
                       const std::atomic<bool>* stop) const;
  void Close();

  std::atomic<int> fd_{-1};
  std::atomic<bool> shut_down_{false};
  std::string buffer_;
  std::size_t buffer_start_ = 0;  // bytes before it are consumed
  std::chrono::milliseconds stall_timeout_ = kDefaultStallTimeout;
};

class TcpListener {
 public:
  // Listens on `bind_address` ("0.0.0.0" for all addresses) and `port` (0 picks
  // a free one). The port can be taken again at once after the listener goes.
  static std::optional<TcpListener> Listen(const std::string& bind_address, int port);

  TcpListener(TcpListener&& other) noexcept;
  TcpListener& operator=(TcpListener&& other) noexcept;
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;
  ~TcpListener();

  // Waits at most `timeout` for a connection. nullopt on time-out or error;
  // `*failed` (when given) tells an error such as running out of descriptors
  // apart from a time-out, so a loop can back off instead of spinning.
  std::optional<TcpSocket> Accept(std::chrono::milliseconds timeout, bool* failed = nullptr);

  // The bound port (the chosen one when listening on port 0).
  int Port() const;

 private:
  explicit TcpListener(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace hw::platform
