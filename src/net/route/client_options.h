// The bounds and timings of the client side, gathered so tests can shorten
// them; the defaults are the protocol's. A plain value type.
#pragma once

#include <chrono>
#include <cstddef>

#include "net/tcp/tcp_timings.h"

namespace hw {

struct TClientOptions {
  std::chrono::milliseconds heart_beat_interval{std::chrono::minutes(1)};
  // Lines waiting to go to the master; more are refused while it does not read.
  std::size_t max_queue_lines = 10'000;
  std::size_t max_queue_bytes = std::size_t{64} << 20;
  TTcpTimings conn_timings;
};

}  // namespace hw
