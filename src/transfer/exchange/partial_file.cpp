#include "transfer/exchange/partial_file.h"

#include <algorithm>

#include "transfer/crypt/transfer_util.h"

namespace hw::PartialFile {

std::string PathOf(const std::string& target) { return target + std::string(kPartialSuffix); }

bool IsPartialPath(std::string_view path) { return path.ends_with(kPartialSuffix); }

std::int64_t ResumePosition(std::int64_t partial_size, std::int64_t file_size) {
  if (partial_size <= 0 || file_size <= 0) return 0;
  const std::int64_t have = std::min(partial_size, file_size);
  // Its last chunk may be torn: only whole chunks are trusted.
  return have - have % TransferUtil::kChunkSize;
}

}  // namespace hw::PartialFile
