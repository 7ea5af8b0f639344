// The MD5 of a chunk taken while its bytes pass, slice by slice, so digesting
// overlaps with the transfer instead of following it. Gives the same text as
// TransferUtil::getMD5Buffer over the whole chunk. One per transfer; not
// thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace hw {

class TChunkDigest {
 public:
  TChunkDigest();
  ~TChunkDigest();
  TChunkDigest(const TChunkDigest&) = delete;
  TChunkDigest& operator=(const TChunkDigest&) = delete;

  // Starts a new chunk.
  void Reset();
  void Update(const std::uint8_t* bytes, std::size_t size);
  // 32 upper-case hex digits of everything since Reset; then starts anew.
  std::string Finish();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace hw
