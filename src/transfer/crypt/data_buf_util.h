// Encryption of chunk data for encrypted backups: single DES in ECB mode over
// the whole 8-byte blocks of a chunk, and a byte-wise addition of the key text's
// characters over the few bytes after them. Chunks are independent, so any
// chunk of a stored copy can be decrypted alone.
// TChunkCipher is immutable after construction: Encrypt/Decrypt may be called
// from several threads at once. The free functions are thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace hw {

// One transfer's cipher: the key is derived and scheduled once, not per chunk.
class TChunkCipher {
 public:
  explicit TChunkCipher(std::string_view key_text);
  // With an already derived DES key; `key_text` still gives the tail's characters.
  TChunkCipher(const std::array<std::uint8_t, 8>& des_key, std::string_view key_text);
  TChunkCipher(TChunkCipher&&) noexcept;
  TChunkCipher& operator=(TChunkCipher&&) noexcept;
  ~TChunkCipher();

  // In place over `size` bytes (a chunk, at most 524288 bytes); size <= 0 does nothing.
  void Encrypt(std::uint8_t* buf, int size) const;
  void Decrypt(std::uint8_t* buf, int size) const;

 private:
  struct Schedule;
  std::unique_ptr<Schedule> schedule_;
  std::u16string key_units_;
};

// A one-shot cipher run over a chunk buffer.
class TDesHardBufHandle {
 public:
  TDesHardBufHandle(std::uint8_t* hard_buf, int buf_size, bool is_encrypt, std::string key)
      : HardBuf(hard_buf), BufSize(buf_size), IsEncrypt(is_encrypt), Key(std::move(key)) {}

  void Update();

 private:
  std::uint8_t* HardBuf;
  int BufSize;
  bool IsEncrypt;
  std::string Key;
};

namespace DataBufUtil {

// Derive the key on every call; prefer a TChunkCipher per transfer.
void EncryptSendBuf(std::uint8_t* buf, int size, const std::string& key_text);
void DecryptRevBuf(std::uint8_t* buf, int size, const std::string& key_text);

}  // namespace DataBufUtil
}  // namespace hw
