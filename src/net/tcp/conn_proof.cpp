/*
 * Signs and checks connection information with an HMAC-SHA256 of nonce, time and type, keyed by
 * the group secret. The connecting side calls SignConnInfo, which draws a random nonce and stamps
 * the current time. The acceptor's TConnProofCheck::Accept rebuilds the same proof, compares it in
 * constant time, and remembers each accepted nonce under a mutex so a replay is refused.
 */
#include "net/tcp/conn_proof.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <stdexcept>

namespace hw {
namespace {

constexpr std::size_t kNonceBytes = 16;

// Two lower-case digits per byte, high nibble first: byte 0xA3 gives "a3".
std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0x0F];
  }
  return out;
}

bool IsLowerHex(std::string_view text) {
  return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string MakeNonce() {
  std::array<unsigned char, kNonceBytes> bytes{};
  // A predictable nonce would let a recorded proof be replayed: no fallback.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("no random bytes for a connection nonce");
  }
  // The 16 random bytes become a 32-character hex nonce, the only length Accept takes.
  return Hex(bytes.data(), bytes.size());
}

bool ParseSeconds(const std::string& text, std::int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12x" and an empty text both fail.
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string CurrentGroupSecret(const GroupSecretSource& source) { return source ? source() : std::string(); }

std::string MakeConnProof(std::string_view secret, std::string_view nonce, std::string_view time,
                          std::string_view type) {
  std::string message;
  message.reserve(nonce.size() + time.size() + type.size() + 2);
  message.append(nonce).append("|").append(time).append("|").append(type);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
           reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(),
           &length) == nullptr) {
    // An empty result counts as failure: Accept then refuses, and a signed info with an empty
    // proof sends no proof members.
    return {};
  }
  return Hex(digest.data(), length);
}

void SignConnInfo(TTcpConnInfo& info, std::string_view secret, std::int64_t now_utc_seconds) {
  info.ConnNonce = MakeNonce();
  info.ConnTime = std::to_string(now_utc_seconds);
  info.ConnProof = MakeConnProof(secret, info.ConnNonce, info.ConnTime, info.ConnType);
}

bool TConnProofCheck::Accept(const TTcpConnInfo& info, std::string_view secret, std::int64_t now_utc_seconds) {
  if (secret.empty()) return false;
  // Only well-formed nonces are considered, which also bounds what is remembered.
  if (info.ConnNonce.size() != kNonceBytes * 2 || !IsLowerHex(info.ConnNonce)) return false;
  std::int64_t sent_at = 0;
  if (!ParseSeconds(info.ConnTime, sent_at)) return false;
  // With now at 1000, only times from 700 to 1300 pass.
  if (sent_at < now_utc_seconds - kAllowedSkewSeconds || sent_at > now_utc_seconds + kAllowedSkewSeconds) {
    return false;
  }
  const std::string expected = MakeConnProof(secret, info.ConnNonce, info.ConnTime, info.ConnType);
  // Sizes must match first because CRYPTO_memcmp compares a fixed length; it takes the same time
  // wherever the bytes differ.
  if (expected.empty() || info.ConnProof.size() != expected.size() ||
      CRYPTO_memcmp(info.ConnProof.data(), expected.data(), expected.size()) != 0) {
    return false;
  }
  // The lock covers only the nonce memory; the HMAC work above runs outside it.
  std::lock_guard guard(lock_);
  ForgetOld(now_utc_seconds);
  // emplace fails on a nonce already held, so a second use is refused. A nonce accepted at 1000
  // had a time of at most 1300, so a replay passes the time check only until 1600, and ForgetOld
  // keeps it until then.
  return seen_nonces_.emplace(info.ConnNonce, now_utc_seconds).second;
}

void TConnProofCheck::ForgetOld(std::int64_t now_utc_seconds) {
  std::erase_if(seen_nonces_,
                [&](const auto& entry) { return now_utc_seconds - entry.second > kNonceMemorySeconds; });
}

std::int64_t UtcSecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace hw
