/*
 * Keeps two fixed heap chunks of kChunkSize bytes. Every position and size is clamped, so a count
 * that is negative or too large can never move a read or write outside the array.
 */
#include "transfer/crypt/transfer_data_buf.h"

#include <algorithm>
#include <cstring>

namespace hw {

namespace {
constexpr int kChunk = TransferUtil::kChunkSize;
}

TSendDataBuf::TSendDataBuf() : HardBuf(std::make_unique<std::uint8_t[]>(kChunk)) {}

void TSendDataBuf::SetBufInfo(int size) {
  BufSize = std::clamp(size, 0, kChunk);
  SendPosition = 0;
}

int TSendDataBuf::getSendBuf(std::uint8_t* piece) {
  // With BufSize 2500, successive calls return pieces of 1024, 1024 and 452 bytes, then -1.
  const int count = std::min(TransferUtil::kPieceSize, BufSize - SendPosition);
  if (count <= 0) return -1;
  std::memcpy(piece, HardBuf.get() + SendPosition, static_cast<std::size_t>(count));
  SendPosition += count;
  return count;
}

std::span<const std::uint8_t> TSendDataBuf::getRemaining() const {
  return {HardBuf.get() + SendPosition, static_cast<std::size_t>(BufSize - SendPosition)};
}

// A negative count moves nothing. An overshoot stops at BufSize, so getRemaining is never given a
// negative length.
void TSendDataBuf::Advance(int count) { SendPosition = std::clamp(SendPosition + std::max(count, 0), 0, BufSize); }

TRevDataBuf::TRevDataBuf() : HardBuf(std::make_unique<std::uint8_t[]>(kChunk)) {}

bool TRevDataBuf::AddRevBuf(const std::uint8_t* bytes, int count) {
  // With 524000 bytes gathered and a count of 1000, only 288 bytes are taken and the call returns
  // false.
  const int taken = std::clamp(count, 0, kChunk - BufSize);
  if (taken > 0) std::memcpy(HardBuf.get() + BufSize, bytes, static_cast<std::size_t>(taken));
  BufSize += taken;
  return BufSize < kChunk;
}

std::span<std::uint8_t> TRevDataBuf::getWritableTail() {
  return {HardBuf.get() + BufSize, static_cast<std::size_t>(kChunk - BufSize)};
}

// The same clamp as AddRevBuf, so a count larger than the tail cannot push BufSize past the chunk.
void TRevDataBuf::CommitRevBytes(int count) { BufSize += std::clamp(count, 0, kChunk - BufSize); }

}  // namespace hw
