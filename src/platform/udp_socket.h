// IPv4 UDP sockets for LAN discovery: bound with the port shared (several
// instances on one machine can listen on the same port), broadcast allowed,
// one datagram per send and per receive. Receives wait in poll slices of at
// most 100 ms that check an optional stop flag.
//
// Move-only owner of its descriptor. A send and a receive may run at the same
// time on two threads; otherwise one thread at a time.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tcp_socket.h"  // ReadResult

namespace hw::platform {

// The step of opening that failed, so callers can tell the user which one.
enum class UdpOpenStep { None, Create, Bind, Broadcast };

struct UdpDatagram {
  std::string bytes;
  std::string source_ip;
  int source_port = 0;
};

enum class UdpSendResult { Ok, Failed, Partial };

struct UdpOpenResult;

class UdpSocket {
 public:
  // Binds to `bind_ip` (dotted; "0.0.0.0" for all addresses) and `port` (0
  // picks a free one) with SO_REUSEADDR and SO_REUSEPORT, and enables
  // SO_BROADCAST.
  static UdpOpenResult Open(const std::string& bind_ip, int port);

  UdpSocket(UdpSocket&& other) noexcept;
  UdpSocket& operator=(UdpSocket&& other) noexcept;
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  ~UdpSocket();

  // Sends one datagram to the dotted address `ip` and `port`. `*error_number`
  // (when given) receives the system's error code of a failure, else 0.
  UdpSendResult SendTo(const std::string& ip, int port, std::string_view bytes, int* error_number = nullptr);

  // Waits up to `timeout` for one datagram and takes at most `max_bytes` of
  // it (the rest of a longer one is dropped). Ok, Timeout, Stopped, or Closed
  // when the socket failed.
  ReadResult ReceiveFrom(UdpDatagram& out, std::size_t max_bytes, std::chrono::milliseconds timeout,
                         const std::atomic<bool>* stop = nullptr);

  int LocalPort() const;

 private:
  explicit UdpSocket(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct UdpOpenResult {
  std::optional<UdpSocket> socket;
  UdpOpenStep failed_step = UdpOpenStep::None;
  int error_number = 0;  // the system's error code of the failed step
};

}  // namespace hw::platform
