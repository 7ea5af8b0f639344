/*
 * Tests the command queue TMyChangeInfo and its base TMyChangeBase with helpers that wrap
 * callables as commands, count runs and frees in a Tally, and signal between threads. It covers
 * posting order and InsertChange jumping ahead, commands that throw, ClearThread called from
 * outside and from a command, two commands running at once on a ten-thread queue, and adding and
 * removing threads. Commands still queued when a queue is destroyed are freed without running.
 */
#include "core/change_queue/change_base.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "core/change_queue/queue_test_support.h"

namespace hw {
namespace {

using testing_support::Command;
using testing_support::Counting;
using testing_support::Event;
using testing_support::kHangGuard;
using testing_support::RunLog;
using testing_support::Tally;

TEST(PlainQueue, OneThreadRunsInPostingOrderWithInsertedCommandFirst) {
  TMyChangeInfo queue;
  Event gate_entered, gate_open, all_ran;
  RunLog log;
  // Keep the thread busy so that everything below is waiting at once.
  queue.AddChange(Command([&] {
    gate_entered.Set();
    gate_open.Wait();
  }));
  ASSERT_TRUE(gate_entered.Wait());
  for (int label = 1; label <= 12; ++label) {
    queue.AddChange(Command([&log, label] { log.Add(label); }));
  }
  // Posted after the twelve yet expected first, so InsertChange puts its command at the head of
  // the queue.
  queue.InsertChange(Command([&] { log.Add(0); }));
  queue.AddChange(Command([&] { all_ran.Set(); }));
  gate_open.Set();

  ASSERT_TRUE(all_ran.Wait());
  EXPECT_EQ(log.Labels(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(PlainQueue, ThrowingCommandIsFreedAndLaterCommandsStillRun) {
  TMyChangeInfo queue;
  Tally thrower, follower;
  Event done;
  queue.AddChange(Counting(thrower, [] { throw std::runtime_error("boom"); }));
  queue.AddChange(Counting(thrower, [] { throw 42; }));  // not even an exception type
  queue.AddChange(Counting(follower, [&] { done.Set(); }));

  ASSERT_TRUE(done.Wait());
  EXPECT_EQ(thrower.runs, 2);
  EXPECT_EQ(follower.runs, 1);
  queue.ClearThread();  // the follower is freed once its run has finished
  // Both throwing commands are freed even though neither returned normally.
  EXPECT_EQ(thrower.frees, 2);
  EXPECT_EQ(follower.frees, 1);
}

TEST(PlainQueue, CommandsPostedAfterClearThreadStayQueuedAndAreFreedUnrun) {
  Tally tally;
  {
    TMyChangeInfo queue;
    queue.ClearThread();
    EXPECT_FALSE(queue.IsRun());
    EXPECT_EQ(queue.ThreadCount(), 0u);
    // With no thread running, the three added commands and the inserted one all stay queued (count
    // 4), and the queue's destructor frees them unrun.
    for (int i = 0; i < 3; ++i) queue.AddChange(Counting(tally));
    queue.InsertChange(Counting(tally));
    EXPECT_EQ(queue.getChangeCount(), 4u);
    EXPECT_EQ(tally.frees, 0);
  }
  EXPECT_EQ(tally.runs, 0);
  EXPECT_EQ(tally.frees, 4);
}

TEST(PlainQueue, ClearThreadFromOwnCommandFinishesItAndLeavesTheRestUnrun) {
  Tally tally;
  Event cleared;
  {
    TMyChangeInfo queue;
    Event gate_entered, gate_open;
    queue.AddChange(Command([&] {
      gate_entered.Set();
      gate_open.Wait();
      queue.ClearThread();  // on the queue's own thread: must not join itself
      cleared.Set();
    }));
    ASSERT_TRUE(gate_entered.Wait());
    for (int i = 0; i < 3; ++i) queue.AddChange(Counting(tally));
    gate_open.Set();
    ASSERT_TRUE(cleared.Wait());
    EXPECT_FALSE(queue.IsRun());
  }
  // The three commands queued behind the clearing command are never run, only freed when the queue
  // is destroyed.
  EXPECT_EQ(tally.runs, 0);
  EXPECT_EQ(tally.frees, 3);
}

TEST(PlainQueue, TenThreadsRunTwoBlockingCommandsAtOnce) {
  // Ten threads; each command waits for the other, so both_seen is true only if two threads run
  // them at the same time.
  TMyChangeInfo queue(10);
  std::mutex mutex;
  std::condition_variable changed;
  int arrived = 0;
  bool both_seen[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    queue.AddChange(Command([&, i] {
      std::unique_lock lock(mutex);
      ++arrived;
      changed.notify_all();
      // Only returns true if the other command runs at the same time.
      both_seen[i] = changed.wait_for(lock, kHangGuard, [&] { return arrived == 2; });
    }));
  }
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, kHangGuard, [&] { return arrived == 2; }));
  }
  queue.ClearThread();  // joins both
  EXPECT_TRUE(both_seen[0]);
  EXPECT_TRUE(both_seen[1]);
}

TEST(PlainQueue, ThreadsCanBeAddedAndRemoved) {
  TMyChangeBase queue;  // the base adds no thread
  Tally tally;
  Event done;
  queue.AddChange(Counting(tally, [&] { done.Set(); }));
  EXPECT_EQ(queue.ThreadCount(), 0u);

  queue.AddThread(3);  // takes the command that was already waiting
  ASSERT_TRUE(done.Wait());
  EXPECT_EQ(queue.ThreadCount(), 3u);
  // DeleteThread stops that many threads; asking for 5 with one left takes the count to zero
  // without failing.
  queue.DeleteThread(2);
  EXPECT_EQ(queue.ThreadCount(), 1u);
  EXPECT_TRUE(queue.IsRun());
  queue.DeleteThread(5);
  EXPECT_EQ(queue.ThreadCount(), 0u);

  queue.AddChange(Counting(tally));
  EXPECT_EQ(queue.getChangeCount(), 1u);
  // With no threads left the new command stays queued, so runs is still 1 from the first command.
  EXPECT_EQ(tally.runs, 1);
}

TEST(PlainQueue, BurstLongerThanFiveCommandsRunsCompletely) {
  TMyChangeInfo queue;
  Tally tally;
  Event done;
  // Twenty-three commands, more than the five in the test's name, all posted before the end
  // marker.
  constexpr int kBurst = 23;
  for (int i = 0; i < kBurst; ++i) queue.AddChange(Counting(tally));
  queue.AddChange(Command([&] { done.Set(); }));
  ASSERT_TRUE(done.Wait());
  EXPECT_EQ(tally.runs, kBurst);
}

}  // namespace
}  // namespace hw
