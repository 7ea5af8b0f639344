/*
 * Checks the connection proof. MakeConnProof is compared against a fixed reference value, and
 * SignConnInfo must fill nonce, time and proof without putting the secret in the line.
 * TConnProofCheck must accept only a proof made with its own secret, within the allowed clock
 * skew, with intact fields and a nonce it has not seen before.
 */
#include "net/tcp/conn_proof.h"

#include <gtest/gtest.h>

namespace hw {
namespace {

// A fixed clock for signing and checking, so the skew cases are exact.
constexpr std::int64_t kNow = 1'700'000'000;

TTcpConnInfo Signed(const std::string& secret, std::int64_t at, const std::string& type = "Server") {
  TTcpConnInfo info;
  info.ConnType = type;
  SignConnInfo(info, secret, at);
  return info;
}

TEST(ConnProof, IsAnHmacSha256OfNonceTimeAndType) {
  // Reference values computed independently for key, "nonce|time|type".
  EXPECT_EQ(MakeConnProof("key", "0123456789abcdef0123456789abcdef", "1700000000", "Server"),
            "d73ab3086306c46c3909224ebcd3eccc77703838eef71eece611b5c8cadf34f7");

  const TTcpConnInfo info = Signed("key", kNow);
  EXPECT_EQ(info.ConnNonce.size(), 32u);
  EXPECT_EQ(info.ConnTime, "1700000000");
  EXPECT_EQ(info.ConnProof, MakeConnProof("key", info.ConnNonce, info.ConnTime, "Server"));
  EXPECT_EQ(info.getMsgStr().find("key"), std::string::npos);  // the secret never travels
}

TEST(ConnProof, AcceptsOnlyAFreshProofOfTheSameSecret) {
  struct Case {
    const char* name;
    TTcpConnInfo info;
    std::string checker_secret;
    bool accepted;
  };
  TTcpConnInfo tampered_type = Signed("secret", kNow);
  tampered_type.ConnType = "UploadFile";
  TTcpConnInfo tampered_time = Signed("secret", kNow);
  tampered_time.ConnTime = std::to_string(kNow + 1);
  TTcpConnInfo bad_nonce = Signed("secret", kNow);
  bad_nonce.ConnNonce = "short";
  // Re-signed after the change, so only the nonce's form can make it fail.
  bad_nonce.ConnProof = MakeConnProof("secret", bad_nonce.ConnNonce, bad_nonce.ConnTime, bad_nonce.ConnType);

  // Offsets of 300 seconds either way are accepted and 301 refused, so the skew bound is
  // inclusive.
  const Case cases[] = {
      {"right secret", Signed("secret", kNow), "secret", true},
      {"within the skew", Signed("secret", kNow - 300), "secret", true},
      {"ahead within the skew", Signed("secret", kNow + 300), "secret", true},
      {"too old", Signed("secret", kNow - 301), "secret", false},
      {"too far ahead", Signed("secret", kNow + 301), "secret", false},
      {"wrong secret", Signed("other", kNow), "secret", false},
      {"no proof", TTcpConnInfo{}, "secret", false},
      {"type changed", tampered_type, "secret", false},
      {"time changed", tampered_time, "secret", false},
      {"malformed nonce", bad_nonce, "secret", false},
      {"checker without secret", Signed("secret", kNow), "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh checker per case keeps nonces from one case out of the next.
    TConnProofCheck check;
    EXPECT_EQ(check.Accept(c.info, c.checker_secret, kNow), c.accepted);
  }
}

TEST(ConnProof, RefusesAReplayedNonce) {
  TConnProofCheck check;
  const TTcpConnInfo first = Signed("secret", kNow);
  EXPECT_TRUE(check.Accept(first, "secret", kNow));
  // The same signed info again, one second later and still within the skew, is refused as a
  // replay.
  EXPECT_FALSE(check.Accept(first, "secret", kNow + 1));
  // Until the end of its allowed time; the nonce outlives that window.
  EXPECT_FALSE(check.Accept(first, "secret", kNow + TConnProofCheck::kAllowedSkewSeconds));
  // Each signing draws a new nonce, so a fresh proof passes the same checker.
  EXPECT_NE(Signed("secret", kNow).ConnNonce, first.ConnNonce);
  EXPECT_TRUE(check.Accept(Signed("secret", kNow), "secret", kNow));
}

}  // namespace
}  // namespace hw
