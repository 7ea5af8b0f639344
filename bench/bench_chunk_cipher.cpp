// Throughput of the per-chunk work of an encrypted, MD5-checked transfer:
// encrypting and decrypting a 512 KiB chunk, its MD5, and deriving a key.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "transfer/crypt/data_buf_util.h"
#include "transfer/crypt/transfer_key_derivation.h"
#include "transfer/crypt/transfer_util.h"

namespace {

std::vector<std::uint8_t> Chunk() {
  std::vector<std::uint8_t> chunk(hw::TransferUtil::kChunkSize);
  for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<std::uint8_t>(i * 31 + 7);
  return chunk;
}

void BM_EncryptChunk(benchmark::State& state) {
  auto chunk = Chunk();
  const hw::TChunkCipher cipher("correct horse battery staple");
  for (auto _ : state) {
    cipher.Encrypt(chunk.data(), static_cast<int>(chunk.size()));
    benchmark::DoNotOptimize(chunk.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * hw::TransferUtil::kChunkSize);
}
BENCHMARK(BM_EncryptChunk);

void BM_DecryptChunk(benchmark::State& state) {
  auto chunk = Chunk();
  const hw::TChunkCipher cipher("correct horse battery staple");
  for (auto _ : state) {
    cipher.Decrypt(chunk.data(), static_cast<int>(chunk.size()));
    benchmark::DoNotOptimize(chunk.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * hw::TransferUtil::kChunkSize);
}
BENCHMARK(BM_DecryptChunk);

void BM_Md5Chunk(benchmark::State& state) {
  const auto chunk = Chunk();
  for (auto _ : state) {
    benchmark::DoNotOptimize(hw::TransferUtil::getMD5Buffer(chunk.data(), static_cast<int>(chunk.size())));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * hw::TransferUtil::kChunkSize);
}
BENCHMARK(BM_Md5Chunk);

// What deriving the key per chunk would add, had it not been hoisted per transfer.
void BM_DeriveKey(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(hw::TransferKeyDerivation::DeriveDesKey("correct horse battery staple"));
}
BENCHMARK(BM_DeriveKey);

}  // namespace

BENCHMARK_MAIN();
