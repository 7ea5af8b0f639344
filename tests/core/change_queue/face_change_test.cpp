/*
 * Tests TMyFaceChange, which runs commands through a sink, with TMyChildFaceChange as a front that
 * posts into it. With HeadlessFaceSink, commands run on a thread other than the test's. With
 * HandOffFaceSink, each command is handed to an interface thread that calls WaitAndServe. The
 * tests cover run order, InsertChange jumping ahead of queued commands, a throwing command not
 * stopping the ones behind it, ClearThread or destruction on the interface thread serving the
 * pending hand-off itself, and a closed sink giving back waiting commands unrun.
 */
#include "core/change_queue/face_change.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "core/change_queue/queue_test_support.h"

namespace hw {
namespace {

using testing_support::Command;
using testing_support::Counting;
using testing_support::Event;
using testing_support::RunLog;
using testing_support::Tally;

TEST(FaceQueue, HeadlessSinkRunsCommandsInOrderOnTheFaceThread) {
  HeadlessFaceSink sink;
  TMyFaceChange face(sink);
  TMyChildFaceChange front(face);
  RunLog log;
  Event done;
  std::thread::id ran_on;
  // Labels 1 and 2 must come out in posting order. The third command only records its thread and
  // signals completion.
  front.AddChange(Command([&] { log.Add(1); }));
  front.AddChange(Command([&] { log.Add(2); }));
  front.AddChange(Command([&] {
    ran_on = std::this_thread::get_id();
    done.Set();
  }));
  ASSERT_TRUE(done.Wait());
  EXPECT_EQ(log.Labels(), (std::vector<int>{1, 2}));
  EXPECT_NE(ran_on, std::this_thread::get_id());
}

// An "interface" thread that serves hand-offs until told to quit.
class InterfaceLoop {
 public:
  // The constructor waits on ready_ so the sink knows the interface thread before any command is
  // posted.
  explicit InterfaceLoop(HandOffFaceSink& sink) : sink_(sink) {
    thread_ = std::thread([this] {
      sink_.SetInterfaceThread(std::this_thread::get_id());
      ready_.Set();
      while (!quit_) sink_.WaitAndServe(std::chrono::milliseconds(20));
    });
    ready_.Wait();
  }
  // Setting quit_ lets the loop exit once its current WaitAndServe returns, at most one 20 ms
  // timeout later, before join.
  ~InterfaceLoop() {
    quit_ = true;
    thread_.join();
  }
  std::thread::id Id() const { return thread_.get_id(); }

 private:
  HandOffFaceSink& sink_;
  Event ready_;
  std::atomic<bool> quit_{false};
  std::thread thread_;
};

TEST(FaceQueue, HandOffRunsEachCommandOnTheInterfaceThreadAndSurvivesAThrow) {
  HandOffFaceSink sink;
  InterfaceLoop interface_loop(sink);
  TMyFaceChange face(sink);
  TMyChildFaceChange front(face);
  RunLog log;
  Event started, inserted, done;
  std::thread::id ran_on;
  // This command blocks on inserted and keeps the worker busy. As a result, the InsertChange below
  // arrives while the throwing command and label 2 are still waiting.
  front.AddChange(Command([&] {
    started.Set();
    inserted.Wait();
    log.Add(1);
  }));
  front.AddChange(Command([] { throw std::runtime_error("view gone"); }));
  front.AddChange(Command([&] { log.Add(2); }));
  ASSERT_TRUE(started.Wait());
  // Inserted ahead of the waiting commands, so label 0 runs right after label 1 and before label
  // 2. The throwing command between them logs nothing, which gives {1, 0, 2}.
  front.InsertChange(Command([&] { log.Add(0); }));
  inserted.Set();
  front.AddChange(Command([&] {
    ran_on = std::this_thread::get_id();
    done.Set();
  }));
  ASSERT_TRUE(done.Wait());
  EXPECT_EQ(ran_on, interface_loop.Id());
  // Stopping from a thread that is not the interface thread simply joins.
  face.ClearThread();
  EXPECT_EQ(face.ThreadCount(), 0u);
  // The first command was already running when the insert arrived.
  EXPECT_EQ(log.Labels(), (std::vector<int>{1, 0, 2}));
}

TEST(FaceQueue, ClearThreadOnTheInterfaceThreadServesThePendingHandOff) {
  Tally pending, queued;
  Event handed_over;
  {
    HandOffFaceSink sink([&] { handed_over.Set(); });  // this thread is the interface thread
    TMyFaceChange face(sink);
    std::thread::id ran_on;
    // No one calls WaitAndServe here, so this command stays pending in the sink until ClearThread
    // serves it on this thread.
    face.AddChange(Counting(pending, [&] { ran_on = std::this_thread::get_id(); }));
    ASSERT_TRUE(handed_over.Wait());
    // Queued behind the pending hand-off. ClearThread does not run it, and it is freed only when
    // face is destroyed at the closing brace.
    face.AddChange(Counting(queued));

    face.ClearThread();  // would deadlock if it only joined

    EXPECT_EQ(pending.runs, 1);
    EXPECT_EQ(pending.frees, 1);
    EXPECT_EQ(ran_on, std::this_thread::get_id());
    EXPECT_EQ(queued.runs, 0);
    EXPECT_FALSE(sink.HasPending());
  }
  EXPECT_EQ(queued.frees, 1);
}

TEST(FaceQueue, DestructionOnTheInterfaceThreadServesThePendingHandOff) {
  Tally pending;
  Event handed_over;
  {
    HandOffFaceSink sink([&] { handed_over.Set(); });
    TMyFaceChange face(sink);
    // Same setup as the previous test, but without ClearThread. Destroying face on the interface
    // thread at the closing brace must serve the pending command, so it runs once.
    face.AddChange(Counting(pending));
    ASSERT_TRUE(handed_over.Wait());
  }
  EXPECT_EQ(pending.runs, 1);
  EXPECT_EQ(pending.frees, 1);
}

TEST(FaceQueue, ClosedSinkReturnsWaitingCommandUnrun) {
  Tally pending, later;
  Event handed_over;
  Event release_interface;
  // An interface thread that never serves, as when its event loop has ended.
  std::thread idle_interface([&] { release_interface.Wait(); });
  {
    HandOffFaceSink sink([&] { handed_over.Set(); });
    sink.SetInterfaceThread(idle_interface.get_id());
    TMyFaceChange face(sink);
    face.AddChange(Counting(pending));
    ASSERT_TRUE(handed_over.Wait());
    // After Close, the handed-over command is given back unrun and the later one never reaches a
    // served sink. Both are only freed.
    sink.Close();
    face.AddChange(Counting(later));
    face.ClearThread();
  }
  release_interface.Set();
  idle_interface.join();
  EXPECT_EQ(pending.runs, 0);
  EXPECT_EQ(pending.frees, 1);
  EXPECT_EQ(later.runs, 0);
  EXPECT_EQ(later.frees, 1);
}

}  // namespace
}  // namespace hw
