// Two ends of one loopback TCP connection, for tests of what travels over it.
// Not thread-safe.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/tcp_socket.h"

namespace hw::platform::testing {

struct TcpTestPair {
  std::optional<TcpSocket> client;
  std::optional<TcpSocket> server;
};

// Both ends connected over 127.0.0.1; a failure is reported by the caller's
// ASSERT on the members.
inline TcpTestPair MakeTcpTestPair() {
  using namespace std::chrono_literals;
  TcpTestPair pair;
  auto listener = TcpListener::Listen("127.0.0.1", 0);
  if (!listener) return pair;
  pair.client = TcpSocket::Connect("127.0.0.1", listener->Port(), 5s);
  if (pair.client) pair.server = listener->Accept(5s);
  return pair;
}

}  // namespace hw::platform::testing
