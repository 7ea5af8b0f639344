// The bounds the master keeps on its client connections, gathered so tests can
// shorten them. A plain value type.
#pragma once

#include <chrono>
#include <cstddef>

namespace hw {

struct TServerLimits {
  // Lines waiting for one client; a client that lets more pile up is dropped.
  std::size_t max_queue_lines = 10'000;
  std::size_t max_queue_bytes = std::size_t{64} << 20;
  // A joining client sends its PcID right after the handshake.
  std::chrono::milliseconds join_wait{10'000};
  // A connection that sent nothing for this long no longer holds its PcID
  // against a join from another address. Joined clients report every minute.
  std::chrono::milliseconds alive_window{std::chrono::minutes(3)};
  // Connections that have not yet named their PcID.
  std::size_t max_joining = 64;
};

}  // namespace hw
