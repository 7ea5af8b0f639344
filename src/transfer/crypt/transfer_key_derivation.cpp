/*
 * Derives the 8-byte DES key from a key text. The text becomes UTF-16 code units, and the first n
 * bytes of their little-endian form go into KeyDigest. Each byte is XORed cyclically into a
 * 256-byte digest and into the first half of a 16-byte key block, which Mix scrambles after every
 * 8 bytes. Finish pads the input, keys BlockCipher with the key block, and encrypts the digest in
 * place. The first 8 digest bytes become the key.
 */
#include "transfer/crypt/transfer_key_derivation.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/util/utf8_text.h"

namespace hw::TransferKeyDerivation {
namespace {

using Word = std::uint32_t;

// The digest's starting state. Every byte of it feeds every derived key, so no entry may change.
constexpr std::array<std::uint8_t, 256> kPiSeed = {
    0x24, 0x3F, 0x6A, 0x88, 0x85, 0xA3, 0x08, 0xD3, 0x13, 0x19, 0x8A, 0x2E, 0x03, 0x70, 0x73, 0x44,
    0xA4, 0x09, 0x38, 0x22, 0x29, 0x9F, 0x31, 0xD0, 0x08, 0x2E, 0xFA, 0x98, 0xEC, 0x4E, 0x6C, 0x89,
    0x45, 0x28, 0x21, 0xE6, 0x38, 0xD0, 0x13, 0x77, 0xBE, 0x54, 0x66, 0xCF, 0x34, 0xE9, 0x0C, 0x6C,
    0xC0, 0xAC, 0x29, 0xB7, 0xC9, 0x7C, 0x50, 0xDD, 0x3F, 0x84, 0xD5, 0xB5, 0xB5, 0x47, 0x09, 0x17,
    0x92, 0x16, 0xD5, 0xD9, 0x89, 0x79, 0xFB, 0x1B, 0xD1, 0x31, 0x0B, 0xA6, 0x98, 0xDF, 0xB5, 0xAC,
    0x2F, 0xFD, 0x72, 0xDB, 0xD0, 0x1A, 0xDF, 0xB7, 0xB8, 0xE1, 0xAF, 0xED, 0x6A, 0x26, 0x7E, 0x96,
    0xBA, 0x7C, 0x90, 0x45, 0xF1, 0x2C, 0x7F, 0x99, 0x24, 0xA1, 0x99, 0x47, 0xB3, 0x91, 0x6C, 0xF7,
    0x08, 0x01, 0xF2, 0xE2, 0x85, 0x8E, 0xFC, 0x16, 0x63, 0x69, 0x20, 0xD8, 0x71, 0x57, 0x4E, 0x69,
    0xA4, 0x58, 0xFE, 0xA3, 0xF4, 0x93, 0x3D, 0x7E, 0x0D, 0x95, 0x74, 0x8F, 0x72, 0x8E, 0xB6, 0x58,
    0x71, 0x8B, 0xCD, 0x58, 0x82, 0x15, 0x4A, 0xEE, 0x7B, 0x54, 0xA4, 0x1D, 0xC2, 0x5A, 0x59, 0xB5,
    0x9C, 0x30, 0xD5, 0x39, 0x2A, 0xF2, 0x60, 0x13, 0xC5, 0xD1, 0xB0, 0x23, 0x28, 0x60, 0x85, 0xF0,
    0xCA, 0x41, 0x79, 0x18, 0xB8, 0xDB, 0x38, 0xEF, 0x8E, 0x79, 0xDC, 0xB0, 0x60, 0x3A, 0x18, 0x0E,
    0x6C, 0x9E, 0x0E, 0x8B, 0xB0, 0x1E, 0x8A, 0x3E, 0xD7, 0x15, 0x77, 0xC1, 0xBD, 0x31, 0x4B, 0x27,
    0x78, 0xAF, 0x2F, 0xDA, 0x55, 0x60, 0x5C, 0x60, 0xE6, 0x55, 0x25, 0xF3, 0xAA, 0x55, 0xAB, 0x94,
    0x57, 0x48, 0x98, 0x62, 0x63, 0xE8, 0x14, 0x40, 0x55, 0xCA, 0x39, 0x6A, 0x2A, 0xAB, 0x10, 0xB6,
    0xB4, 0xCC, 0x5C, 0x34, 0x11, 0x41, 0xE8, 0xCE, 0xA1, 0x54, 0x86, 0xAF, 0x7C, 0x72, 0xE9, 0x93,
};

Word LoadWord(const std::uint8_t* bytes) {
  // Little-endian: the bytes 01 02 03 04 load as 0x04030201.
  return Word{bytes[0]} | (Word{bytes[1]} << 8) | (Word{bytes[2]} << 16) | (Word{bytes[3]} << 24);
}

void StoreWord(std::uint8_t* bytes, Word value) {
  // The inverse of LoadWord, writing the lowest byte first.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

struct Quad {
  Word a, b, c, d;
};

// The four-word mixing step shared by the digest and the block cipher. The
// seventh line shifts D, not C: stored keys depend on that.
void Mix(Quad& q) {
  // Word is an unsigned 32-bit type, so every addition here wraps modulo 2^32 and the step is
  // fully defined for any input.
  q.a += q.d; q.d += q.a; q.a ^= q.a >> 7;
  q.b += q.a; q.a += q.b; q.b ^= q.b << 13;
  q.c += q.b; q.b += q.c; q.c ^= q.c >> 17;
  q.d += q.c; q.c += q.d; q.d ^= q.d << 9;
  q.a += q.d; q.d += q.a; q.a ^= q.a >> 3;
  q.b += q.a; q.a += q.b; q.b ^= q.b << 7;
  q.c += q.b; q.b += q.c; q.c ^= q.d >> 15;
  q.d += q.c; q.c += q.d; q.d ^= q.d << 11;
}

// 128-bit block cipher, 8 rounds, keyed by four words.
class BlockCipher {
 public:
  // The key schedule runs once per salt. The four key words are interleaved with the salt, stirred
  // for 8 passes, and the 8 resulting words are stored as 4 pairs. Four salts give all 16 entries
  // of pairs_.
  explicit BlockCipher(const std::array<Word, 4>& key) {
    constexpr Word kSalts[4] = {0x55555555u, 0xAAAAAAAAu, 0x33333333u, 0xCCCCCCCCu};
    for (int i = 0; i < 4; ++i) {
      const Word s = kSalts[i];
      Word a = key[0], b = s, c = key[1], d = s, e = key[2], f = s, g = key[3], h = s;
      for (int n = 0; n < 8; ++n) {
        a ^= b << 11; d += a; b += c;
        b ^= c >> 2; e += b; c += d;
        c ^= d << 8; f += c; d += e;
        d ^= e >> 16; g += d; e += f;
        e ^= f << 10; h += e; f += g;
        f ^= g >> 4; a += f; g += h;
        g ^= h << 8; b += g; h += a;
        h ^= a >> 9; c += h; a += b;
      }
      pairs_[4 * i + 0] = {a, b};
      pairs_[4 * i + 1] = {c, d};
      pairs_[4 * i + 2] = {e, f};
      pairs_[4 * i + 3] = {g, h};
    }
  }

  void EncryptBlock(std::uint8_t* block) const {
    // The first 8 bytes of the block form the right half and the last 8 bytes the left half.
    Word r0 = LoadWord(block), r1 = LoadWord(block + 4);
    Word l0 = LoadWord(block + 8), l1 = LoadWord(block + 12);
    // A Feistel round: the right half is mixed with this round's key pair and XORed into the left
    // half, then the halves trade places.
    for (int round = 0; round < kRounds; ++round) {
      Quad q{r0, pairs_[round][0], r1, pairs_[round][1]};
      Mix(q);
      // Exchanging a with c and b with d between the two Mix calls stirs the key words and the
      // data words into each other's positions.
      std::swap(q.a, q.c);
      std::swap(q.b, q.d);
      Mix(q);
      const Word next_r0 = l0 ^ q.a ^ q.b;
      const Word next_r1 = l1 ^ q.c ^ q.d;
      l0 = r0;
      l1 = r1;
      r0 = next_r0;
      r1 = next_r1;
    }
    // The left half is written first, so the two halves come out in the reverse of the order they
    // were loaded.
    StoreWord(block, l0);
    StoreWord(block + 4, l1);
    StoreWord(block + 8, r0);
    StoreWord(block + 12, r1);
  }

 private:
  static constexpr int kRounds = 8;
  std::array<std::array<Word, 2>, 16> pairs_{};
};

// The message-digest key generator: a 256-byte digest seeded with pi and a
// 16-byte key block that both absorb the input.
class KeyDigest {
 public:
  // The key block starts as sixteen 0x55 bytes.
  KeyDigest() : digest_(kPiSeed) { key_.fill(0x55); }

  void Update(std::uint8_t byte) {
    // The digest index wraps at 256, so input byte 256 is XORed into position 0 again.
    digest_[digest_index_] ^= byte;
    digest_index_ = (digest_index_ + 1) & 0xFF;
    key_[key_index_] ^= byte;
    // Input reaches only bytes 0 to 7 of key_. After each 8 bytes, all 16 bytes are mixed four
    // times, read as words from the end (12, 8, 4, 0) and written back from the start.
    if (++key_index_ == 8) {
      Quad q{LoadWord(&key_[12]), LoadWord(&key_[8]), LoadWord(&key_[4]), LoadWord(&key_[0])};
      for (int i = 0; i < 4; ++i) Mix(q);
      StoreWord(&key_[0], q.a);
      StoreWord(&key_[4], q.b);
      StoreWord(&key_[8], q.c);
      StoreWord(&key_[12], q.d);
      key_index_ = 0;
    }
  }

  TDesKey Finish() {
    // The pad always brings key_index_ to 8, so a final mix always runs. After 3 absorbed bytes
    // the pad is 0x01 and four 0x00 bytes; after a multiple of 8 it is a full 8 bytes.
    const std::size_t pad_size = 8 - key_index_;
    for (std::size_t i = 0; i < pad_size; ++i) Update(i == 0 ? 0x01 : 0x00);
    const BlockCipher cipher({LoadWord(&key_[0]), LoadWord(&key_[4]), LoadWord(&key_[8]), LoadWord(&key_[12])});
    // The 256-byte digest is encrypted as 16 blocks of 16 bytes, in place.
    for (std::size_t offset = 0; offset < digest_.size(); offset += 16) cipher.EncryptBlock(&digest_[offset]);
    TDesKey key{};
    std::copy_n(digest_.begin(), key.size(), key.begin());
    return key;
  }

 private:
  std::array<std::uint8_t, 256> digest_;
  std::size_t digest_index_ = 0;
  std::array<std::uint8_t, 16> key_{};
  std::size_t key_index_ = 0;
};

}  // namespace

std::u16string KeyTextUnits(std::string_view key_text) { return utf8::ToUtf16(utf8::DecodeLenient(key_text)); }

TDesKey DeriveDesKeyFromUnits(std::u16string_view units) {
  // The first n bytes of the UTF-16LE form, n = number of code units: half the text.
  std::vector<std::uint8_t> bytes;
  // For "ab" the units 0x0061 and 0x0062 give the bytes 61 00 62 00. Only the first two bytes, 61
  // and 00, are absorbed.
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  KeyDigest digest;
  // Empty text absorbs nothing, so Finish pads a full 8 bytes starting from the fresh state.
  for (std::size_t i = 0; i < units.size(); ++i) digest.Update(bytes[i]);
  return digest.Finish();
}

TDesKey DeriveDesKey(std::string_view key_text) { return DeriveDesKeyFromUnits(KeyTextUnits(key_text)); }

const std::array<std::uint8_t, 256>& PiSeed() { return kPiSeed; }

}  // namespace hw::TransferKeyDerivation
