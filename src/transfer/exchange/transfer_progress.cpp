/*
 * Counts moved bytes into a one-second bucket. On the first count at least a second after the last
 * report, it folds the bucket into the position and hands a report to the reporter.
 */
#include "transfer/exchange/transfer_progress.h"

namespace hw {

TTransferProgress::TTransferProgress(std::int64_t position, std::int64_t file_size, Reporter reporter)
    : position_(position), file_size_(file_size), reporter_(std::move(reporter)), last_report_(Clock::now()) {}

void TTransferProgress::Count(std::int64_t bytes) {
  second_size_ += bytes;
  const auto now = Clock::now();
  // Until the next report, the position lags behind by up to a second of bytes.
  if (now - last_report_ < std::chrono::seconds(1)) return;
  last_report_ = now;
  const std::int64_t speed = second_size_ > 0 ? second_size_ : 0;
  position_ += second_size_;
  second_size_ = 0;
  if (!reporter_) return;
  TTransferProgressReport report;
  report.Position = position_;
  report.FileSize = file_size_;
  report.Speed = speed;
  // Example: file size 10,000,000, position 2,000,000 and speed 1,000,000 give 8 s. A second with
  // no net bytes gives kUnknownRemain.
  report.RemainSeconds = speed > 0 ? (file_size_ - position_) / speed : kUnknownRemain;
  reporter_(report);
}

}  // namespace hw
