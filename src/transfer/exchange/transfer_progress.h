// Progress of one running transfer: bytes are counted on the transfer's own
// thread, and at most once a second the position, the speed of that second and
// the remaining seconds are handed to a reporter (which posts the row update).
// Replaces a watcher thread per transfer. One per transfer; not thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace hw {

struct TTransferProgressReport {
  std::int64_t Position = 0;
  std::int64_t FileSize = 0;
  std::int64_t Speed = 0;             // bytes in the last second
  std::int64_t RemainSeconds = 0;     // 86399 when nothing moved
};

class TTransferProgress {
 public:
  using Reporter = std::function<void(const TTransferProgressReport&)>;
  static constexpr std::int64_t kUnknownRemain = 86399;

  TTransferProgress(std::int64_t position, std::int64_t file_size, Reporter reporter);

  // Adds (or with a negative count takes back) moved bytes; may report.
  void Count(std::int64_t bytes);

 private:
  using Clock = std::chrono::steady_clock;

  std::int64_t position_;
  std::int64_t file_size_;
  std::int64_t second_size_ = 0;
  Reporter reporter_;
  Clock::time_point last_report_;
};

}  // namespace hw
