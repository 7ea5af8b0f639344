/*
 * Tests TMyDataChange as a lock-guarded command queue: commands posted with AddChange run on a
 * worker started by AddThread while holding the data lock, which the same thread may enter again.
 * LockIsFreeForAnotherThread probes the lock from a separate thread, so it cannot re-enter and
 * reports whether the lock is held. The tests also check that a throwing command lets go of the
 * lock, that guards release on scope exit and that destruction frees queued commands without
 * running them.
 */
#include "core/change_queue/data_change.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "core/change_queue/queue_test_support.h"

namespace hw {
namespace {

using testing_support::Command;
using testing_support::Counting;
using testing_support::Event;
using testing_support::Tally;

// Calls TryEnterData on a new thread through std::async and blocks on get(). A successful try is
// undone with LeaveData, so the probe leaves the lock as it found it.
bool LockIsFreeForAnotherThread(const TMyDataChange& model) {
  return std::async(std::launch::async, [&] {
           if (!model.TryEnterData()) return false;
           model.LeaveData();
           return true;
         }).get();
}

TEST(DataQueue, ConstructorAddsNoThread) {
  TMyDataChange model;
  EXPECT_EQ(model.ThreadCount(), 0u);
}

TEST(DataQueue, CommandRunsUnderTheDataLockReentrantly) {
  TMyDataChange model;
  model.AddThread(1);
  Event done;
  bool free_for_others = true;
  model.AddChange(Command([&] {
    auto again = model.LockData();  // a command may call the model's locked readers
    // Probed while this command still holds the lock, so the probe must fail.
    free_for_others = LockIsFreeForAnotherThread(model);
    done.Set();
  }));
  ASSERT_TRUE(done.Wait());
  EXPECT_FALSE(free_for_others);
}

TEST(DataQueue, ThrowingCommandLeavesTheLockFreeAndTheQueueRunning) {
  TMyDataChange model;
  model.AddThread(1);
  Tally thrower;
  Event follower_ran;
  model.AddChange(Counting(thrower, [] { throw std::logic_error("bad record"); }));
  // Posted second, so it can only run after the thrower released the lock.
  model.AddChange(Command([&] { follower_ran.Set(); }));

  ASSERT_TRUE(follower_ran.Wait());
  // The tallies are read after ClearThread. One run and one free show that the thrown-from command
  // was destroyed exactly once.
  model.ClearThread();
  EXPECT_EQ(thrower.runs, 1);
  EXPECT_EQ(thrower.frees, 1);
  EXPECT_TRUE(LockIsFreeForAnotherThread(model));
}

TEST(DataQueue, GuardReleasesOnScopeExit) {
  TMyDataChange model;
  {
    auto guard = model.LockData();
    EXPECT_FALSE(LockIsFreeForAnotherThread(model));
  }
  EXPECT_TRUE(LockIsFreeForAnotherThread(model));
  model.EnterData();
  EXPECT_FALSE(LockIsFreeForAnotherThread(model));
  model.LeaveData();
  EXPECT_TRUE(LockIsFreeForAnotherThread(model));
}

TEST(DataQueue, DestructionFreesQueuedCommandsUnrun) {
  Tally tally;
  {
    TMyDataChange model;
    // AddThread is never called, so nothing runs the queue and both commands stay queued until the
    // model leaves scope.
    model.AddChange(Counting(tally));
    model.AddChange(Counting(tally));
  }
  EXPECT_EQ(tally.runs, 0);
  EXPECT_EQ(tally.frees, 2);
}

}  // namespace
}  // namespace hw
