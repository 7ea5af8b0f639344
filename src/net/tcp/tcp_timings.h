// The time limits and retry counts of the connection handshake, gathered so
// tests can shorten them; the defaults are the protocol's. A plain value type.
#pragma once

#include <chrono>

namespace hw {

struct TTcpTimings {
  std::chrono::milliseconds connect_limit{5000};
  // Greetings other than "OK" tolerated before a connect gives up.
  int greeting_retries = 20;
  std::chrono::milliseconds retry_pause{100};
  // The greeting has no limit of its own in the protocol; a silent acceptor
  // must not hold the connecting thread for ever.
  std::chrono::milliseconds greeting_wait{60000};
  std::chrono::milliseconds reply_wait{60000};
  // How long an acceptor waits for the connection-information line.
  std::chrono::milliseconds conn_info_wait{5000};
};

}  // namespace hw
