/*
 * Tests the transfer chunk buffers: TSendDataBuf hands a filled chunk out in pieces of at most
 * 1024 bytes, and TRevDataBuf collects received pieces until exactly one chunk of
 * TransferUtil::kChunkSize bytes is held. Both are checked at their bounds, with sizes clamped to
 * the chunk, cursors that stop at the end, and negative counts.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

#include "transfer/crypt/transfer_data_buf.h"

namespace hw {
namespace {

constexpr int kChunk = TransferUtil::kChunkSize;

TEST(SendDataBuf, HandsOutPiecesOf1024ThenTheShortRestThenMinusOne) {
  TSendDataBuf buf;
  // Taking i % 251 keeps consecutive 1024-byte pieces different, so a repeated or skipped piece
  // would show.
  for (int i = 0; i < 2600; ++i) buf.getHardBuf()[i] = static_cast<std::uint8_t>(i % 251);
  buf.SetBufInfo(2600);
  std::array<std::uint8_t, 1024> piece{};
  std::vector<std::uint8_t> taken;
  std::vector<int> counts;
  int count = 0;
  // getSendBuf returns the count copied into piece, or -1 once the cursor has reached the set
  // size.
  while ((count = buf.getSendBuf(piece.data())) != -1) {
    counts.push_back(count);
    taken.insert(taken.end(), piece.begin(), piece.begin() + count);
  }
  // 2600 splits as 1024 + 1024 + 552.
  EXPECT_EQ(counts, (std::vector<int>{1024, 1024, 552}));
  ASSERT_EQ(taken.size(), 2600u);
  for (int i = 0; i < 2600; ++i) ASSERT_EQ(taken[i], i % 251);
  EXPECT_EQ(buf.getSendBuf(piece.data()), -1);

  buf.Rewind();  // a resend after an MD5 mismatch starts the same chunk over
  EXPECT_EQ(buf.getSendBuf(piece.data()), 1024);
  // piece[1] is 1 % 251, which shows the cursor went back to the start.
  EXPECT_EQ(piece[1], 1);
}

TEST(SendDataBuf, RemainingSpanAndBoundsOfTheChunkSize) {
  TSendDataBuf buf;
  buf.SetBufInfo(kChunk + 10);  // more than the buffer holds is clamped
  EXPECT_EQ(buf.getBufSize(), kChunk);
  // Advance moves the send cursor, and getRemaining is the span from that cursor to the set size.
  buf.Advance(kChunk - 100);
  EXPECT_EQ(buf.getRemaining().size(), 100u);
  EXPECT_EQ(buf.getRemaining().data(), buf.getHardBuf() + kChunk - 100);
  buf.Advance(1000);  // never past the end
  EXPECT_TRUE(buf.getRemaining().empty());
  std::array<std::uint8_t, 1024> piece{};
  EXPECT_EQ(buf.getSendBuf(piece.data()), -1);

  buf.SetBufInfo(0);  // an empty file's only "chunk"
  EXPECT_EQ(buf.getSendBuf(piece.data()), -1);
  buf.SetBufInfo(-3);
  // Negative sizes are clamped to zero.
  EXPECT_EQ(buf.getBufSize(), 0);
}

TEST(RevDataBuf, FillsToExactlyOneChunkAndNeverPastIt) {
  TRevDataBuf buf;
  std::vector<std::uint8_t> piece(1024);
  std::iota(piece.begin(), piece.end(), 0);
  // Every piece before the last leaves room, so AddRevBuf returns true; it returns false once the
  // chunk is full.
  for (int i = 0; i < kChunk / 1024 - 1; ++i) ASSERT_TRUE(buf.AddRevBuf(piece.data(), 1024));
  EXPECT_FALSE(buf.AddRevBuf(piece.data(), 1024));  // the 512th piece fills it
  EXPECT_EQ(buf.getBufSize(), kChunk);
  EXPECT_TRUE(buf.IsFull());
  EXPECT_FALSE(buf.AddRevBuf(piece.data(), 1024));
  EXPECT_EQ(buf.getBufSize(), kChunk);
  // The vector of bytes wraps under iota, so the last byte of each piece is 1023 modulo 256, which
  // is 255.
  EXPECT_EQ(buf.getHardBuf()[kChunk - 1], 255);

  buf.ClearWriteData();
  EXPECT_EQ(buf.getBufSize(), 0);
  EXPECT_TRUE(buf.AddRevBuf(piece.data(), 10));
  // A negative length adds nothing but still reports that there is room.
  EXPECT_TRUE(buf.AddRevBuf(piece.data(), -1));
  EXPECT_EQ(buf.getBufSize(), 10);
}

TEST(RevDataBuf, WritableTailTakesLargeReadsAndOverflowIsCut) {
  TRevDataBuf buf;
  // getWritableTail is the free span after the held bytes, so a socket read can land in place
  // before CommitRevBytes counts it.
  ASSERT_EQ(buf.getWritableTail().size(), static_cast<std::size_t>(kChunk));
  buf.getWritableTail()[0] = 7;
  buf.CommitRevBytes(kChunk - 5);
  EXPECT_EQ(buf.getHardBuf()[0], 7);
  EXPECT_EQ(buf.getWritableTail().size(), 5u);
  EXPECT_EQ(buf.getWritableTail().data(), buf.getHardBuf() + kChunk - 5);

  std::vector<std::uint8_t> more(20, 9);
  EXPECT_FALSE(buf.AddRevBuf(more.data(), 20));  // only the 5 that fit are taken
  EXPECT_EQ(buf.getBufSize(), kChunk);
  // Committing past the chunk's end is clamped, so the size stays kChunk.
  buf.CommitRevBytes(1);
  EXPECT_EQ(buf.getBufSize(), kChunk);
  EXPECT_EQ(buf.getData().size(), static_cast<std::size_t>(kChunk));
}

}  // namespace
}  // namespace hw
