/*
 * Tests TChunkCipher and the DataBufUtil one-shot functions against fixed DES block vectors and
 * reference bytes, then checks round trips. As the tests show, whole 8-byte blocks go through DES,
 * while bytes past the last whole block only get the low byte of each key character added, cycling
 * through the key text. A cipher is built either from a key text or from 8 key bytes with a name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "transfer/crypt/data_buf_util.h"
#include "transfer/crypt/transfer_util.h"

namespace hw {
namespace {

// Reads two hex digits per byte; an odd trailing digit is ignored.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

std::vector<std::uint8_t> Counting(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // Adding i/256 keeps the pattern from repeating every 256 bytes: i = 300 gives 2100 + 1 = 2101,
  // which is 53 after truncation to 8 bits.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return bytes;
}

TEST(ChunkCipher, DesBlocksMatchTheClassicTestVectors) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  };
  const Case kCases[] = {
      {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
      {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
      {"0101010101010101", "95F8A5E5DD31D900", "8000000000000000"},
      // Parity bits wrong on purpose: DES ignores them, and so must we.
      {"0000000000000000", "0000000000000000", "8CA64DE9C1B123A7"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    const auto key_bytes = FromHex(c.key);
    std::array<std::uint8_t, 8> key{};
    // Copies the decoded bytes into the 8-byte array form of the key.
    std::copy(key_bytes.begin(), key_bytes.end(), key.begin());
    const TChunkCipher cipher(key, "k");
    auto block = FromHex(c.plain);
    cipher.Encrypt(block.data(), 8);
    EXPECT_EQ(block, FromHex(c.cipher));
    // Decrypting the same block in place must bring back the plaintext.
    cipher.Decrypt(block.data(), 8);
    EXPECT_EQ(block, FromHex(c.plain));
  }
}

// Expected bytes printed by tests/transfer/crypt/tools/derive_key.py (its own
// key derivation and pure-Python DES).
TEST(ChunkCipher, EncryptedChunksMatchTheIndependentReference) {
  struct Case {
    const char* key_text;
    std::size_t size;
    const char* cipher;
  };
  const Case kCases[] = {
      {"password", 20, "8A08E0360827BBC618720677D5C166F41BCAA99E"},
      {"ab", 11, "2872C199C28387DE696B6B"},  // tail: 08+'a', 09+'b', 0A+'a'
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key_text);
    std::vector<std::uint8_t> buf(c.size);
    // Filling with each byte's index lets the check after decryption compare every byte with i.
    for (std::size_t i = 0; i < c.size; ++i) buf[i] = static_cast<std::uint8_t>(i);
    DataBufUtil::EncryptSendBuf(buf.data(), static_cast<int>(buf.size()), c.key_text);
    EXPECT_EQ(buf, FromHex(c.cipher));
    DataBufUtil::DecryptRevBuf(buf.data(), static_cast<int>(buf.size()), c.key_text);
    for (std::size_t i = 0; i < c.size; ++i) ASSERT_EQ(buf[i], i);
  }
}

TEST(ChunkCipher, RoundTripsAndKeepsTheTailRule) {
  struct Case {
    std::size_t size;
    const char* key_text;
  };
  // A full chunk plus one byte (that byte gets only the character addition),
  // a short last chunk, a non-ASCII key whose characters wrap around modulo 256.
  const Case kCases[] = {{TransferUtil::kChunkSize + 1u, "password"}, {10, "password"}, {7, "\xC3\xBF\xC4\x80"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    const auto plain = Counting(c.size);
    auto buf = plain;
    const TChunkCipher cipher(c.key_text);
    cipher.Encrypt(buf.data(), static_cast<int>(buf.size()));
    EXPECT_NE(buf, plain);
    const std::u16string units = c.key_text == std::string("password") ? u"password" : u"\u00FF\u0100";
    // whole is the length covered by 8-byte blocks: size 10 gives 8, leaving two tail bytes; size
    // 7 gives 0, so all seven bytes are tail.
    const std::size_t whole = c.size - c.size % 8;
    for (std::size_t k = 0; whole + k < c.size; ++k) {
      // Tail byte k gets the low byte of key unit k modulo the key length added, wrapping modulo
      // 256.
      EXPECT_EQ(buf[whole + k], static_cast<std::uint8_t>(plain[whole + k] + (units[k % units.size()] & 0xFF)));
    }
    cipher.Decrypt(buf.data(), static_cast<int>(buf.size()));
    EXPECT_EQ(buf, plain);
  }
}

TEST(ChunkCipher, EmptyKeyTextLeavesTheTailAndStillRoundTrips) {
  const auto plain = Counting(13);
  auto buf = plain;
  DataBufUtil::EncryptSendBuf(buf.data(), 13, "");
  // With an empty key text the five tail bytes after the first block stay unchanged, yet the first
  // block is still encrypted.
  EXPECT_TRUE(std::equal(buf.begin() + 8, buf.end(), plain.begin() + 8));
  EXPECT_FALSE(std::equal(buf.begin(), buf.begin() + 8, plain.begin()));
  DataBufUtil::DecryptRevBuf(buf.data(), 13, "");
  EXPECT_EQ(buf, plain);
}

TEST(ChunkCipher, ObjectFormAgreesWithTheOneShotForm) {
  const auto plain = Counting(4099);
  auto by_object = plain;
  auto one_shot = plain;
  // 4099 is 512 blocks of 8 plus a 3-byte tail, so both the block path and the tail path are
  // compared.
  TChunkCipher("s3cret").Encrypt(by_object.data(), 4099);
  DataBufUtil::EncryptSendBuf(one_shot.data(), 4099, "s3cret");
  EXPECT_EQ(by_object, one_shot);
}

TEST(ChunkCipher, NothingToDoIsHarmless) {
  std::uint8_t byte = 0x42;
  const TChunkCipher cipher("x");
  cipher.Encrypt(&byte, 0);
  // A negative count and a null buffer must both leave memory untouched.
  cipher.Encrypt(&byte, -5);
  cipher.Encrypt(nullptr, 8);
  EXPECT_EQ(byte, 0x42);
  TChunkCipher moved_to = TChunkCipher("y");
  TChunkCipher moved_from("z");
  // Move assignment must leave moved_from usable, with encryption doing nothing.
  moved_to = std::move(moved_from);
  moved_from.Encrypt(&byte, 1);  // NOLINT(bugprone-use-after-move): a moved-from cipher does nothing
  EXPECT_EQ(byte, 0x42);
}

}  // namespace
}  // namespace hw
