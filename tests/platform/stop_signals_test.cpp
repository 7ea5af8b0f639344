#include "platform/stop_signals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace hw::platform {
namespace {

// The signal goes to the whole process; it is only safe because every other
// test of this program joins the threads it starts.
TEST(StopSignalWatcher, TurnsAStopSignalIntoACall) {
  std::mutex mutex;
  std::condition_variable called;
  int calls = 0;
  StopSignalWatcher watcher([&] {
    std::lock_guard lock(mutex);
    ++calls;
    called.notify_all();
  });
  RequestProcessStop();
  std::unique_lock lock(mutex);
  // A generous bound only so a broken watcher fails instead of hanging.
  ASSERT_TRUE(called.wait_for(lock, std::chrono::seconds(10), [&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
}

TEST(StopSignalWatcher, EndsWithoutASignal) {
  bool called = false;
  { StopSignalWatcher watcher([&] { called = true; }); }
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace hw::platform
