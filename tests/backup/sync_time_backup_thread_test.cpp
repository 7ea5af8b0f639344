#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "backup/backup_now_flag.h"
#include "backup/sync_time_backup_thread.h"

namespace hw {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

// The scheduled backup's surroundings, recorded; time moves only when told.
class TimerWorld {
 public:
  TSyncTimeBackupThread::Actions Actions() {
    TSyncTimeBackupThread::Actions actions;
    actions.SyncMins = [this] { return sync_mins; };
    actions.Show = [this](const std::string& text) {
      std::lock_guard lock(mutex);
      shown.push_back(text);
      changed.notify_all();
    };
    actions.TryBeginBackup = [this] { return flag.TryBegin(); };
    actions.SyncTimeBackup = [this] { ++passes; };
    return actions;
  }
  std::chrono::steady_clock::time_point Now() {
    std::lock_guard lock(mutex);
    return now;
  }
  void Advance(std::chrono::steady_clock::duration by) {
    std::lock_guard lock(mutex);
    now += by;
  }
  std::string Last() {
    std::lock_guard lock(mutex);
    return shown.empty() ? std::string() : shown.back();
  }

  int sync_mins = 2;
  int passes = 0;
  TBackupNowFlag flag;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> shown;
  std::chrono::steady_clock::time_point now{};
};

TEST(SyncTimeBackup, CountsDownAndStartsAPassOrSkipsAsTurnWhileOneRuns) {
  TimerWorld world;
  world.flag.SetHasItems(true);
  TSyncTimeBackupThread timer(world.Actions(), [&] { return world.Now(); }, false);
  timer.TimerStart();
  EXPECT_EQ(world.Last(), "2 Min");
  world.Advance(seconds(59));
  timer.Tick(world.Now());
  EXPECT_EQ(timer.RemainTime(), 2);
  world.Advance(seconds(1));
  timer.Tick(world.Now());
  EXPECT_EQ(world.Last(), "1 Min");
  world.Advance(minutes(1));
  timer.Tick(world.Now());
  EXPECT_EQ(world.passes, 1);
  EXPECT_TRUE(world.flag.IsBusy());
  EXPECT_EQ(world.Last(), "2 Min");

  // The pass still runs two minutes later: that turn is skipped and the count starts again.
  world.Advance(minutes(1));
  timer.Tick(world.Now());
  world.Advance(minutes(1));
  timer.Tick(world.Now());
  EXPECT_EQ(world.passes, 1);
  EXPECT_EQ(timer.RemainTime(), 2);

  // A shorter interval takes effect at once; a longer one waits for the next turn.
  world.sync_mins = 1;
  timer.RefreshSyncTime();
  EXPECT_EQ(timer.RemainTime(), 1);
  world.sync_mins = 5;
  timer.RefreshSyncTime();
  EXPECT_EQ(timer.RemainTime(), 1);

  timer.TimerStop();
  EXPECT_EQ(world.Last(), "N/A");
  world.Advance(minutes(10));
  timer.Tick(world.Now());
  EXPECT_EQ(world.Last(), "N/A");
}

// Stopping and starting again while the thread waits must never leave it asleep.
TEST(SyncTimeBackup, AStartAfterAStopAlwaysWakesTheThread) {
  TimerWorld world;
  world.flag.SetHasItems(true);
  TSyncTimeBackupThread timer(world.Actions(), [&] { return world.Now(); });
  for (int round = 0; round < 20; ++round) {
    timer.TimerStart();
    timer.TimerStop();
  }
  timer.TimerStart();
  world.Advance(minutes(1));
  std::unique_lock lock(world.mutex);
  EXPECT_TRUE(world.changed.wait_for(lock, seconds(5), [&] { return !world.shown.empty() && world.shown.back() == "1 Min"; }));
}

}  // namespace
}  // namespace hw
