/*
 * Checks that TStandardHearBetThread calls its beat repeatedly at the given interval. Destroying
 * it must neither wait out the interval nor leave a beat running, and a beat in progress sees the
 * stop flag set.
 */
#include "net/cycle/standard_heart_beat_thread.h"

#include <gtest/gtest.h>

#include <future>

namespace hw {
namespace {

TEST(StandardHearBetThreadTest, BeatsUntilFreed) {
  std::atomic<int> beats{0};
  std::promise<void> third;
  {
    TStandardHearBetThread thread(
        [&](const std::atomic<bool>&) {
          // Only the third beat fulfils the promise, so set_value runs once even if more beats
          // follow.
          if (++beats == 3) third.set_value();
        },
        std::chrono::milliseconds(1));
    ASSERT_EQ(third.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  }
  EXPECT_GE(beats.load(), 3);
}

TEST(StandardHearBetThreadTest, FreeingDoesNotWaitForTheInterval) {
  bool beaten = false;
  {
    TStandardHearBetThread thread([&](const std::atomic<bool>&) { beaten = true; }, std::chrono::hours(1));
  }
  // The first beat waits for the interval, and destruction came before it.
  EXPECT_FALSE(beaten);
}

TEST(StandardHearBetThreadTest, ABeatInFlightIsToldToStop) {
  std::promise<void> started;
  std::atomic<bool> saw_stop{false};
  {
    TStandardHearBetThread thread(
        [&](const std::atomic<bool>& stop) {
          started.set_value();
          // A request that only ends when cancelled.
          while (!stop) std::this_thread::yield();
          saw_stop = true;
        },
        std::chrono::milliseconds(1));
    ASSERT_EQ(started.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  }
  // The destructor set the flag and waited for the beat to return.
  EXPECT_TRUE(saw_stop);
}

}  // namespace
}  // namespace hw
