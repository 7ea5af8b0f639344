// Proof that the connecting side knows the group secret (the cloud security ID
// digest) without sending it: HMAC-SHA256 keyed by the secret over a fresh
// nonce, the sender's UTC time and the connection type. The check refuses
// stale times and replayed nonces. Thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "net/tcp/tcp_conn_info.h"

namespace hw {

// The current group secret; empty when the group uses none.
using GroupSecretSource = std::function<std::string()>;

// The secret of `source`, or empty when there is no source.
std::string CurrentGroupSecret(const GroupSecretSource& source);

// Lower-case hex HMAC-SHA256 of `nonce + "|" + time + "|" + type`.
std::string MakeConnProof(std::string_view secret, std::string_view nonce, std::string_view time,
                          std::string_view type);

// Fills the proof members of `info` for its ConnType with a fresh nonce.
void SignConnInfo(TTcpConnInfo& info, std::string_view secret, std::int64_t now_utc_seconds);

class TConnProofCheck {
 public:
  static constexpr std::int64_t kAllowedSkewSeconds = 5 * 60;
  // Longer than the two-sided skew window, so a replay cannot outlive its nonce.
  static constexpr std::int64_t kNonceMemorySeconds = 10 * 60;

  // True when `info` carries a proof of `secret` whose time is near `now` and
  // whose nonce was not accepted before; the nonce is then remembered.
  bool Accept(const TTcpConnInfo& info, std::string_view secret, std::int64_t now_utc_seconds);

 private:
  void ForgetOld(std::int64_t now_utc_seconds);

  std::mutex lock_;
  std::unordered_map<std::string, std::int64_t> seen_nonces_;  // nonce -> when accepted
};

// UTC seconds since 1970 by the system clock.
std::int64_t UtcSecondsNow();

}  // namespace hw
