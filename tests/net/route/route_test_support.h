// Helpers for tests of the master and its clients: waiting for a condition
// with a bound (so a fault fails instead of hanging), message lines built as
// clients build them, and a raw client that speaks the protocol by hand.
// Not thread-safe.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "net/msg/msgs_cloud_pc.h"
#include "net/msg/msgs_pc_status.h"
#include "net/msg/msgs_send_client.h"
#include "net/route/my_server.h"
#include "net/tcp/my_socket_util.h"
#include "platform/tcp_socket.h"

namespace hw::route_testing {

using namespace std::chrono_literals;

// Only so that a fault fails instead of hanging; never waited out when all is well.
inline constexpr auto kPatience = 10s;

inline bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

inline bool HasClient(const TMyServer& server, const std::string& pc_id) {
  for (const std::string& id : server.getClientPcIDs()) {
    if (id == pc_id) return true;
  }
  return false;
}

// A report line from `pc_id`, told apart from others by `number`.
inline std::string ReportLine(const std::string& pc_id, int number = 0) {
  TPcCloudOnlineTimeMsg message;
  message.iPcID = pc_id;
  message.iLastOnlineTime = 45000 + number;
  return message.getMsg();
}

inline std::string SendPcLine(const std::string& target, const std::string& inner) {
  TSendClientMsg wrapper;
  wrapper.iTargetPcID = target;
  wrapper.iSendMsgStr = inner;
  return wrapper.getMsg();
}

inline std::string SendAllLine(const std::string& inner) {
  TSendClientAllMsg wrapper;
  wrapper.iSendMsgStr = inner;
  return wrapper.getMsg();
}

inline std::string OfflineLine(const std::string& pc_id) {
  TPcOfflineMsg offline;
  offline.iPcID = pc_id;
  return offline.getMsg();
}

// A client connection made by hand and handed to the server as if the listener
// had accepted it, under a chosen peer address.
class RawPeer {
 public:
  RawPeer() = default;

  // Connects and sends `first_line` (the PcID, for a proper client).
  static RawPeer Connect(TMyServer& server, const std::string& first_line,
                         const std::string& address = "127.0.0.1") {
    RawPeer peer;
    auto listener = platform::TcpListener::Listen("127.0.0.1", 0);
    if (!listener) return peer;
    peer.socket_ = platform::TcpSocket::Connect("127.0.0.1", listener->Port(), 5s);
    auto accepted = listener->Accept(5s);
    if (!peer.socket_ || !accepted) return peer;
    server.AcceptSocket(std::move(*accepted), address);
    if (!first_line.empty()) peer.Send(first_line);
    return peer;
  }

  // Connects as `pc_id` and waits until the server lists it.
  static RawPeer Join(TMyServer& server, const std::string& pc_id, const std::string& address = "127.0.0.1") {
    RawPeer peer = Connect(server, pc_id, address);
    EXPECT_TRUE(Eventually([&] { return HasClient(server, pc_id); })) << pc_id << " did not join";
    return peer;
  }

  bool IsConnected() const { return socket_.has_value(); }

  bool Send(std::string_view line) { return socket_ && MySocketUtil::SendString(*socket_, line) > 0; }
  bool SendRaw(std::string_view bytes) { return socket_ && socket_->SendAll(bytes); }

  // The next line; empty when nothing came within the patience or the server closed.
  std::string Read(std::chrono::milliseconds wait = kPatience) {
    return socket_ ? MySocketUtil::RevData(*socket_, wait) : std::string();
  }

  // True when the server closed the connection (within the patience).
  bool IsClosedByServer() {
    if (!socket_) return true;
    std::string line;
    for (;;) {
      const auto result = socket_->ReadLine(line, kPatience, MySocketUtil::kMaxLineBytes);
      if (result == platform::ReadResult::Closed) return true;
      if (result != platform::ReadResult::Ok) return false;
    }
  }

  void Close() { socket_.reset(); }

 private:
  std::optional<platform::TcpSocket> socket_;
};

}  // namespace hw::route_testing
