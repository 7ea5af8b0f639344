#include "transfer/crypt/data_buf_util.h"

#include <openssl/crypto.h>
#include <openssl/des.h>

#include <cstring>

#include "transfer/crypt/transfer_key_derivation.h"

namespace hw {

// The low-level single-DES calls are deprecated in OpenSSL 3, but plain DES in
// ECB mode is exactly what stored copies were written with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

struct TChunkCipher::Schedule {
  DES_key_schedule des{};
  ~Schedule() { OPENSSL_cleanse(&des, sizeof(des)); }
};

namespace {

// Parity bits are left as derived: DES ignores them and stored copies used them so.
void SetSchedule(const TDesKey& key, DES_key_schedule& schedule) {
  DES_cblock block;
  std::memcpy(block, key.data(), key.size());
  DES_set_key_unchecked(&block, &schedule);
  OPENSSL_cleanse(block, sizeof(block));
}

void DesBlocks(const DES_key_schedule& schedule, std::uint8_t* buf, int size, int direction) {
  const int whole = size - size % 8;
  // DES_ecb_encrypt takes a non-const schedule but only reads it.
  auto* ks = const_cast<DES_key_schedule*>(&schedule);
  for (int offset = 0; offset < whole; offset += 8) {
    auto* block = reinterpret_cast<DES_cblock*>(buf + offset);
    DES_ecb_encrypt(block, block, ks, direction);
  }
}

}  // namespace

TChunkCipher::TChunkCipher(std::string_view key_text)
    : schedule_(std::make_unique<Schedule>()), key_units_(TransferKeyDerivation::KeyTextUnits(key_text)) {
  TDesKey key = TransferKeyDerivation::DeriveDesKeyFromUnits(key_units_);
  SetSchedule(key, schedule_->des);
  OPENSSL_cleanse(key.data(), key.size());
}

TChunkCipher::TChunkCipher(const std::array<std::uint8_t, 8>& des_key, std::string_view key_text)
    : schedule_(std::make_unique<Schedule>()), key_units_(TransferKeyDerivation::KeyTextUnits(key_text)) {
  SetSchedule(des_key, schedule_->des);
}

TChunkCipher::TChunkCipher(TChunkCipher&&) noexcept = default;
TChunkCipher& TChunkCipher::operator=(TChunkCipher&&) noexcept = default;

TChunkCipher::~TChunkCipher() {
  if (!key_units_.empty()) OPENSSL_cleanse(key_units_.data(), key_units_.size() * sizeof(char16_t));
}

// The bytes after the last whole block get the key text's characters added
// (or taken away) in turn. An empty key text has no characters: the tail stays
// as it is rather than dividing by a zero length.
void TChunkCipher::Encrypt(std::uint8_t* buf, int size) const {
  if (buf == nullptr || size <= 0 || !schedule_) return;
  DesBlocks(schedule_->des, buf, size, DES_ENCRYPT);
  if (key_units_.empty()) return;
  for (int k = 0, offset = size - size % 8; offset < size; ++k, ++offset) {
    buf[offset] = static_cast<std::uint8_t>(buf[offset] + (key_units_[k % key_units_.size()] & 0xFF));
  }
}

void TChunkCipher::Decrypt(std::uint8_t* buf, int size) const {
  if (buf == nullptr || size <= 0 || !schedule_) return;
  DesBlocks(schedule_->des, buf, size, DES_DECRYPT);
  if (key_units_.empty()) return;
  for (int k = 0, offset = size - size % 8; offset < size; ++k, ++offset) {
    buf[offset] = static_cast<std::uint8_t>(buf[offset] - (key_units_[k % key_units_.size()] & 0xFF));
  }
}

#pragma GCC diagnostic pop

void TDesHardBufHandle::Update() {
  const TChunkCipher cipher(Key);
  if (IsEncrypt) {
    cipher.Encrypt(HardBuf, BufSize);
  } else {
    cipher.Decrypt(HardBuf, BufSize);
  }
}

namespace DataBufUtil {

void EncryptSendBuf(std::uint8_t* buf, int size, const std::string& key_text) {
  TDesHardBufHandle(buf, size, true, key_text).Update();
}

void DecryptRevBuf(std::uint8_t* buf, int size, const std::string& key_text) {
  TDesHardBufHandle(buf, size, false, key_text).Update();
}

}  // namespace DataBufUtil
}  // namespace hw
