// Every expected value here was printed by tests/transfer/crypt/tools/derive_key.py,
// written separately from the prose of the derivation (pi by Machin's formula in
// integers, the key generator and the block cipher in Python). Rerun it to
// recompute them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "transfer/crypt/transfer_key_derivation.h"

namespace hw {
namespace {

std::string Hex(const std::uint8_t* bytes, std::size_t size) {
  std::string text;
  char digits[3];
  for (std::size_t i = 0; i < size; ++i) {
    std::snprintf(digits, sizeof(digits), "%02X", bytes[i]);
    text += digits;
  }
  return text;
}

TEST(TransferKeyDerivation, PiSeedIsTheFirst256FractionalBytesOfPi) {
  const char* const kExpected =
      "243F6A8885A308D313198A2E03707344A4093822299F31D0082EFA98EC4E6C89"
      "452821E638D01377BE5466CF34E90C6CC0AC29B7C97C50DD3F84D5B5B5470917"
      "9216D5D98979FB1BD1310BA698DFB5AC2FFD72DBD01ADFB7B8E1AFED6A267E96"
      "BA7C9045F12C7F9924A19947B3916CF70801F2E2858EFC16636920D871574E69"
      "A458FEA3F4933D7E0D95748F728EB658718BCD5882154AEE7B54A41DC25A59B5"
      "9C30D5392AF26013C5D1B023286085F0CA417918B8DB38EF8E79DCB0603A180E"
      "6C9E0E8BB01E8A3ED71577C1BD314B2778AF2FDA55605C60E65525F3AA55AB94"
      "5748986263E8144055CA396A2AAB10B6B4CC5C341141E8CEA15486AF7C72E993";
  const auto& seed = TransferKeyDerivation::PiSeed();
  EXPECT_EQ(Hex(seed.data(), seed.size()), kExpected);
}

TEST(TransferKeyDerivation, KeysMatchTheIndependentReference) {
  struct Case {
    const char* key_text;
    const char* des_key;
  };
  const Case kCases[] = {
      {"a", "845EB2948758DC94"},
      {"password", "5345B74721B4D0D3"},
      {"P\xC3\xA4ssw\xC3\xB6rd", "7C2ECE6D4334D4AD"},  // non-ASCII: a high byte in the used half
      {"abcdefghijklmnopqrst", "1D379DCC91E91411"},     // several full key blocks
      {"", "0BD132AA831C56AC"},                         // the pad alone
      {"\xF0\x9F\x98\x80x", "0E47B9AD19476DD6"},        // a surrogate pair counts as two units
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key_text);
    const TDesKey key = TransferKeyDerivation::DeriveDesKey(c.key_text);
    EXPECT_EQ(Hex(key.data(), key.size()), c.des_key);
  }
}

TEST(TransferKeyDerivation, OnlyTheFirstHalfOfTheUtf16BytesCounts) {
  // "abcd" uses the bytes 61 00 62 00, so any text that starts "ab" and has
  // four units gives the same key.
  EXPECT_EQ(TransferKeyDerivation::DeriveDesKey("abcd"), TransferKeyDerivation::DeriveDesKey("abXY"));
  EXPECT_NE(TransferKeyDerivation::DeriveDesKey("abcd"), TransferKeyDerivation::DeriveDesKey("abcde"));
}

}  // namespace
}  // namespace hw
