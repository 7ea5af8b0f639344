/*
 * Runs the beat on its own thread once per interval until the destructor sets stop_ under the
 * lock, wakes the wait and joins.
 */
#include "net/cycle/standard_heart_beat_thread.h"

namespace hw {

TStandardHearBetThread::TStandardHearBetThread(Beat beat, std::chrono::milliseconds interval)
    : beat_(std::move(beat)), interval_(interval), thread_([this] { Execute(); }) {}

TStandardHearBetThread::~TStandardHearBetThread() {
  {
    std::lock_guard lock(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void TStandardHearBetThread::Execute() {
  std::unique_lock lock(lock_);
  while (true) {
    const auto due = std::chrono::steady_clock::now() + interval_;
    // The predicate sends spurious wakeups back to waiting; a true result means stop_ was set,
    // while a timeout with stop_ false falls through to the beat.
    if (wake_.wait_until(lock, due, [this] { return stop_.load(); })) return;
    lock.unlock();
    beat_(stop_);
    lock.lock();
  }
}

}  // namespace hw
