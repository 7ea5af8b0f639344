// The two chunk buffers of a transfer handler: what the sender reads from the
// file and hands to the socket, and what the receiver gathers from the socket
// before one file write. Each holds one 512 KiB chunk on the heap. Not
// thread-safe: a buffer belongs to one transfer thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "transfer/crypt/transfer_util.h"

namespace hw {

class TSendDataBuf {
 public:
  TSendDataBuf();

  // The whole chunk storage, kChunkSize bytes: the file is read into it.
  std::uint8_t* getHardBuf() { return HardBuf.get(); }
  const std::uint8_t* getHardBuf() const { return HardBuf.get(); }
  int getBufSize() const { return BufSize; }
  int getSendPosition() const { return SendPosition; }

  // Marks the first `size` bytes as the current chunk (clamped to 0..kChunkSize)
  // and starts taking it from the beginning.
  void SetBufInfo(int size);
  // Copies the next min(kPieceSize, rest) bytes into `piece` (room for
  // kPieceSize bytes) and advances; -1 once the chunk is fully taken.
  int getSendBuf(std::uint8_t* piece);

  // The bytes of the chunk not taken yet, so a sender can write large slices
  // straight from the buffer; Advance marks `count` of them as taken.
  std::span<const std::uint8_t> getRemaining() const;
  void Advance(int count);
  // The current chunk as a whole (for MD5 and encryption).
  std::span<std::uint8_t> getChunk() { return {HardBuf.get(), static_cast<std::size_t>(BufSize)}; }
  // Takes the same chunk again from its start (a resend after an MD5 mismatch).
  void Rewind() { SendPosition = 0; }

 private:
  std::unique_ptr<std::uint8_t[]> HardBuf;
  int SendPosition = 0;
  int BufSize = 0;
};

class TRevDataBuf {
 public:
  TRevDataBuf();

  std::uint8_t* getHardBuf() { return HardBuf.get(); }
  const std::uint8_t* getHardBuf() const { return HardBuf.get(); }
  int getBufSize() const { return BufSize; }
  bool IsFull() const { return BufSize >= TransferUtil::kChunkSize; }

  void ClearWriteData() { BufSize = 0; }
  // Appends `count` bytes; true while the buffer is not full afterwards. Bytes
  // beyond the free room are not taken (never written past the buffer).
  bool AddRevBuf(const std::uint8_t* bytes, int count);

  // The free room after the gathered bytes, so a receiver can read from the
  // socket straight into it; CommitRevBytes then counts what was read.
  std::span<std::uint8_t> getWritableTail();
  void CommitRevBytes(int count);
  // The gathered bytes.
  std::span<std::uint8_t> getData() { return {HardBuf.get(), static_cast<std::size_t>(BufSize)}; }

 private:
  std::unique_ptr<std::uint8_t[]> HardBuf;
  int BufSize = 0;
};

}  // namespace hw
