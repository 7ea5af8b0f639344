/*
 * Computes an MD5 digest step by step through OpenSSL's EVP interface behind a private context,
 * and gives it as upper-case hex. Finish resets the context, so the next chunk needs no explicit
 * Reset.
 */
#include "transfer/exchange/chunk_digest.h"

#include <openssl/evp.h>

namespace hw {

struct TChunkDigest::Context {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(ctx); }
};

TChunkDigest::TChunkDigest() : context_(std::make_unique<Context>()) { Reset(); }
TChunkDigest::~TChunkDigest() = default;

void TChunkDigest::Reset() { EVP_DigestInit_ex(context_->ctx, EVP_md5(), nullptr); }

void TChunkDigest::Update(const std::uint8_t* bytes, std::size_t size) {
  if (size > 0) EVP_DigestUpdate(context_->ctx, bytes, size);
}

std::string TChunkDigest::Finish() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(context_->ctx, digest, &length);
  // Each byte becomes two digits, high nibble first, so 0x3F gives "3F"; MD5's 16 bytes give 32
  // characters.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0x0F];
  }
  Reset();
  return text;
}

}  // namespace hw
