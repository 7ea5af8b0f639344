// The speed levels of a transfer: "Fast" never pauses; "Normal" pauses as long
// as it was busy since the last pause (half the rate), "Slow" nine times as long
// (a tenth). Pauses are at most 1 s and slept in 100 ms steps, each after a
// continue check, so a stop is noticed within about 100 ms. One per transfer;
// not thread-safe.
#pragma once

#include <chrono>
#include <functional>

namespace hw {

enum class TransferSpeedLevel { Slow = 0, Normal = 1, Fast = 2 };

// A setting value (0, 1, 2) as a level; anything else is "Fast".
TransferSpeedLevel ToSpeedLevel(int setting_value);

class TTransferSpeedLimit {
 public:
  using ContinueCheck = std::function<bool()>;

  TTransferSpeedLimit(TransferSpeedLevel level, ContinueCheck keep_going);

  // Called after each slice moved; may pause. False when the continue check
  // failed during the pause.
  bool AfterSlice();

 private:
  using Clock = std::chrono::steady_clock;

  TransferSpeedLevel level_;
  ContinueCheck keep_going_;
  Clock::time_point limit_point_;
};

}  // namespace hw
