// The waits and retry limits of a transfer connection, gathered so tests can
// shorten them; the defaults are the protocol's. A plain value type.
#pragma once

#include <chrono>

namespace hw {

struct TTransferLimits {
  // Any line inside the exchange, and the acceptor's wait for the request.
  std::chrono::milliseconds line_wait{60000};
  // The initiator's wait for a free thread at the peer.
  std::chrono::milliseconds busy_wait{5000};
  // A chunk whose digest keeps failing is a broken connection, not a loop.
  int md5_retry_limit = 3;
  // Bytes moved between two continue checks (and speed-limit points).
  int slice_size = 64 * 1024;
};

}  // namespace hw
