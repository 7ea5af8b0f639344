/*
 * Throttles a transfer by sleeping after slices, for a time proportional to the time spent since
 * the last pause. Sleeps are short and each is preceded by the continue check.
 */
#include "transfer/exchange/transfer_speed_limit.h"

#include <algorithm>
#include <thread>

namespace hw {
namespace {

// Pauses shorter than this are left to add up, so timer granularity does not
// distort the rate of fast slices.
constexpr auto kMinPause = std::chrono::milliseconds(10);
constexpr auto kMaxPause = std::chrono::milliseconds(1000);
constexpr auto kPauseStep = std::chrono::milliseconds(100);

}  // namespace

TransferSpeedLevel ToSpeedLevel(int setting_value) {
  if (setting_value == 0) return TransferSpeedLevel::Slow;
  if (setting_value == 1) return TransferSpeedLevel::Normal;
  return TransferSpeedLevel::Fast;
}

TTransferSpeedLimit::TTransferSpeedLimit(TransferSpeedLevel level, ContinueCheck keep_going)
    : level_(level), keep_going_(std::move(keep_going)), limit_point_(Clock::now()) {}

bool TTransferSpeedLimit::AfterSlice() {
  if (level_ == TransferSpeedLevel::Fast) return true;
  const auto busy = Clock::now() - limit_point_;
  const int factor = level_ == TransferSpeedLevel::Normal ? 1 : 9;
  // Example: Slow with 50 ms busy gives 450 ms, slept as four 100 ms steps and one of 50 ms. With
  // 200 ms busy it would be 1800 ms, capped at 1 s.
  auto pause = std::min<Clock::duration>(busy * factor, kMaxPause);
  // limit_point_ is not reset here, so busy time builds up over slices. With Normal and 4 ms
  // slices, the pause comes after the third slice, at 12 ms.
  if (pause < kMinPause) return true;
  const auto until = Clock::now() + pause;
  bool keep_going = true;
  for (auto now = Clock::now(); now < until; now = Clock::now()) {
    if (keep_going_ && !keep_going_()) {
      keep_going = false;
      break;
    }
    std::this_thread::sleep_for(std::min<Clock::duration>(kPauseStep, until - now));
  }
  limit_point_ = Clock::now();
  return keep_going;
}

}  // namespace hw
