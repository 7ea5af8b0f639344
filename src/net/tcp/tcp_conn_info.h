// The connection-information line the connecting side sends after the
// greeting: protocol edition and connection type, plus the optional proof of
// the group secret (extra members that peers without a secret ignore).
// A plain value type.
#pragma once

#include <string>
#include <string_view>

namespace hw {

struct TTcpConnInfo {
  static constexpr int kConnEdiiton = 13;

  int ConnEdiiton = kConnEdiiton;
  std::string ConnType;
  // Empty when the sender has no group secret.
  std::string ConnNonce;
  std::string ConnTime;  // UTC seconds since 1970, decimal
  std::string ConnProof;

  // Compact JSON, every value a JSON string, members in the order above; the
  // proof members only when ConnProof is set.
  std::string getMsgStr() const;

  // Reads a received line. Text that is not a JSON object leaves every member
  // at its empty value; a missing, empty or non-numeric edition reads as 0.
  static TTcpConnInfo SetMsgStr(std::string_view line);
};

}  // namespace hw
