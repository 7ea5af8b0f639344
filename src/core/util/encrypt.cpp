/*
 * Keeps the process-wide cipher key behind a mutex and runs the string cipher and the digests.
 * Encoding turns a text into the low bytes of its UTF-16 characters and zero-pads it to whole
 * 8-byte blocks. Each block is enciphered with DES under the first 8 key bytes, and the result is
 * written as lower-case hex. Decoding reverses these steps and strips the zero padding.
 * LoadOrCreateCipherKey or SetCipherKey must run before EncodeStr, which throws otherwise; without
 * a key DecodeStr returns empty. The MD5 helpers need no key.
 */
#include "core/util/encrypt.h"

#include <openssl/des.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/util/utf8_text.h"
#include "platform/file_system.h"

namespace hw::MyEncrypt {
namespace {

using Block = std::array<unsigned char, 8>;

struct CipherKey {
  std::mutex mutex;
  std::optional<std::string> key;
};

// As a function-local static, the key holder is built on first use, whatever order static objects
// are initialized in.
CipherKey& TheCipherKey() {
  static CipherKey cipher_key;
  return cipher_key;
}

// Low bytes of the UTF-16 characters of `text`.
std::vector<unsigned char> LowBytes(std::string_view text) {
  // A character above 0xFF loses its high byte. A character above U+FFFF becomes two surrogate
  // units and so two bytes. Only Latin-1 text therefore round-trips.
  const std::u16string units = utf8::ToUtf16(utf8::DecodeLenient(text));
  std::vector<unsigned char> bytes;
  bytes.reserve(units.size());
  for (const char16_t unit : units) bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
  return bytes;
}

std::optional<Block> KeyBlock() {
  CipherKey& cipher_key = TheCipherKey();
  std::lock_guard lock(cipher_key.mutex);
  if (!cipher_key.key) return std::nullopt;
  Block block{};  // short keys are padded with code 0
  const std::vector<unsigned char> bytes = LowBytes(*cipher_key.key);
  // A 15-character key contributes its first 8 bytes. A 3-character key gives 3 bytes followed by
  // five zeros.
  std::copy_n(bytes.begin(), std::min(bytes.size(), block.size()), block.begin());
  return block;
}

// The low-level DES calls are deprecated in OpenSSL 3 but are the plain block
// cipher the stored format needs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void CryptBlocks(const Block& key, std::vector<unsigned char>& data, bool encrypt) {
  DES_cblock key_block;
  std::memcpy(key_block, key.data(), key.size());
  DES_key_schedule schedule;
  // The unchecked call skips the parity and weak-key tests, so any 8 bytes serve as a key.
  DES_set_key_unchecked(&key_block, &schedule);
  // Only whole blocks are processed; callers resize the data to a multiple of 8 first.
  for (std::size_t offset = 0; offset + 8 <= data.size(); offset += 8) {
    DES_cblock in;
    DES_cblock out;
    std::memcpy(in, data.data() + offset, 8);
    DES_ecb_encrypt(&in, &out, &schedule, encrypt ? DES_ENCRYPT : DES_DECRYPT);
    std::memcpy(data.data() + offset, out, 8);
  }
  // Wipes the expanded key schedule from the stack once the blocks are done.
  OPENSSL_cleanse(&schedule, sizeof(schedule));
}
#pragma GCC diagnostic pop

// `digits` picks the case: lower-case for cipher text, upper-case for digests.
std::string Hex(const unsigned char* bytes, std::size_t size, const char* digits) {
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0x0F];
  }
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Md5Of(const unsigned char* bytes, std::size_t size) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // A failed digest gives an empty text instead of raising.
  if (EVP_Digest(bytes, size, digest.data(), &length, EVP_md5(), nullptr) != 1) return {};
  return Hex(digest.data(), length, "0123456789ABCDEF");
}

std::string KeyFilePath(const std::string& data_folder) {
  return (data_folder.empty() || data_folder.back() == '/' ? data_folder : data_folder + "/") + "cipher.key";
}

std::optional<std::string> RandomPrintableKey() {
  constexpr std::size_t kLength = 15;
  constexpr unsigned kFirst = 0x21;  // no space: the key survives trimming
  // The characters run from '!' to '~': 94 printable characters.
  constexpr unsigned kCount = 0x7E - kFirst + 1;
  std::string key;
  // One batch of 32 random bytes may yield fewer than 15 usable values, so batches repeat until
  // the key is full. A failed random call gives nullopt.
  while (key.size() < kLength) {
    std::array<unsigned char, 32> random{};
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) return std::nullopt;
    for (const unsigned char byte : random) {
      // Rejecting the top values keeps every character equally likely.
      if (byte >= 256 / kCount * kCount) continue;
      // 256 / 94 * 94 = 188, so bytes 188..255 are dropped. Each of 0..187 then maps to one
      // character, with every character reached exactly twice.
      if (key.size() < kLength) key += static_cast<char>(kFirst + byte % kCount);
    }
  }
  return key;
}

}  // namespace

void SetCipherKey(std::string key) {
  CipherKey& cipher_key = TheCipherKey();
  std::lock_guard lock(cipher_key.mutex);
  cipher_key.key = std::move(key);
}

bool LoadOrCreateCipherKey(const std::string& data_folder) {
  const std::string path = KeyFilePath(data_folder);
  if (platform::PathExists(path)) {
    std::optional<std::string> stored = platform::ReadWholeFile(path);
    if (!stored) return false;
    while (!stored->empty() && (stored->back() == '\n' || stored->back() == '\r')) stored->pop_back();
    // Trailing CR and LF were stripped just above, so a key file ending in a line break gives the
    // same key.
    if (!stored->empty()) {
      SetCipherKey(*stored);
      return true;
    }
    // An empty file never held a key of ours: nothing was enciphered with it.
  }
  const std::optional<std::string> key = RandomPrintableKey();
  // The key is written in one atomic step with owner-only permissions. It is set only after that
  // write succeeds, so the process never uses a key that is not on disk.
  if (!key || !platform::AtomicReplaceFile(path, *key, 0600)) return false;
  SetCipherKey(*key);
  return true;
}

std::string EncodeStr(std::string_view s) {
  if (s.empty()) return {};
  std::vector<unsigned char> data = LowBytes(s);
  const std::u32string code_points = utf8::DecodeLenient(s);
  if (code_points.back() == 0) throw std::invalid_argument("Error: the last char is NULL char.");
  const std::optional<Block> key = KeyBlock();
  if (!key) throw std::logic_error("cipher key not set");
  // Zero padding to whole blocks: 5 bytes become 8, 8 stay 8, 9 become 16. DecodeStr strips these
  // zeros, which is why a trailing code 0 is refused.
  data.resize((data.size() + 7) / 8 * 8, 0);
  CryptBlocks(*key, data, true);
  return Hex(data.data(), data.size(), "0123456789abcdef");
}

std::string DecodeStr(std::string_view s) {
  if (s.empty()) return {};
  std::vector<unsigned char> data;
  data.reserve(s.size() / 2);
  // Digits are read in pairs. A non-hex digit in any pair makes the whole result empty.
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    const int high = HexValue(s[i]);
    const int low = HexValue(s[i + 1]);
    if (high < 0 || low < 0) return {};
    data.push_back(static_cast<unsigned char>(high * 16 + low));
  }
  if (s.size() % 2 == 1 && HexValue(s.back()) < 0) return {};  // the odd digit is ignored, not garbage
  const std::optional<Block> key = KeyBlock();
  if (!key) return {};
  // A partial final block is dropped: 20 bytes are deciphered as 16.
  data.resize(data.size() / 8 * 8);
  CryptBlocks(*key, data, false);
  while (!data.empty() && data.back() == 0) data.pop_back();
  // Each byte becomes the code point of the same value, so the deciphered bytes are read as
  // Latin-1 before UTF-8 encoding.
  std::u32string code_points(data.begin(), data.end());
  return utf8::Encode(code_points);
}

std::string EncodeMD5String(std::string_view s) {
  if (s.empty()) return {};
  const std::u16string units = utf8::ToUtf16(utf8::DecodeLenient(s));
  std::vector<unsigned char> bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
    bytes.push_back(static_cast<unsigned char>(unit >> 8));
  }
  // Only units.size() bytes are hashed. For "ab", the bytes are 61 00 62 00 and the digest covers
  // 61 00.
  return Md5Of(bytes.data(), units.size());
}

std::string Md5Hex(std::string_view bytes) {
  // The raw bytes are hashed as given, with no UTF-16 conversion.
  return Md5Of(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace hw::MyEncrypt
