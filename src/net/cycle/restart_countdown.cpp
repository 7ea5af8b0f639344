/*
 * Runs a restart countdown on a dedicated thread. RunRestart starts it again from now, StopRestart
 * cancels it, and the thread ticks once a second with the whole seconds left, calling on_expiry_
 * when time is up. All state is guarded by lock_. Both callbacks run with the lock released, so
 * they may call back into this object.
 */
#include "net/cycle/restart_countdown.h"

#include <algorithm>

namespace hw {

TRestartNetworkThread::TRestartNetworkThread(std::function<void()> on_expiry, std::chrono::milliseconds countdown,
                                             std::function<void(int)> on_tick)
    : on_expiry_(std::move(on_expiry)), on_tick_(std::move(on_tick)), countdown_(countdown) {
  thread_ = std::thread([this] { Execute(); });
}

TRestartNetworkThread::~TRestartNetworkThread() {
  {
    std::lock_guard lock(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void TRestartNetworkThread::RunRestart() {
  {
    std::lock_guard lock(lock_);
    is_restart_ = true;
    start_time_ = std::chrono::steady_clock::now();
  }
  wake_.notify_all();
}

void TRestartNetworkThread::StopRestart() {
  bool was_counting = false;
  {
    std::lock_guard lock(lock_);
    was_counting = is_restart_;
    is_restart_ = false;
  }
  wake_.notify_all();
  // The -1 tick is sent only when a countdown was running, so stopping an idle countdown stays
  // silent.
  if (was_counting && on_tick_) on_tick_(-1);
}

bool TRestartNetworkThread::IsRestart() const {
  std::lock_guard lock(lock_);
  return is_restart_;
}

int TRestartNetworkThread::RemainingSeconds() const {
  std::lock_guard lock(lock_);
  if (!is_restart_) return 0;
  const auto left = countdown_ - (std::chrono::steady_clock::now() - start_time_);
  return std::max(0, static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(left).count()));
}

void TRestartNetworkThread::Execute() {
  std::unique_lock lock(lock_);
  while (!stop_) {
    if (!is_restart_) {
      wake_.wait(lock, [this] { return stop_ || is_restart_; });
      continue;
    }
    const auto due = start_time_ + countdown_;
    if (on_tick_) {
      const auto left = std::chrono::duration_cast<std::chrono::seconds>(due - std::chrono::steady_clock::now());
      lock.unlock();
      // The duration cast truncates: with 297.6 s left, the tick shows 297.
      on_tick_(static_cast<int>(std::max<long long>(0, left.count())));
      lock.lock();
    }
    const auto next_tick = std::min(due, std::chrono::steady_clock::now() + std::chrono::seconds(1));
    // Returns true when stopped or cancelled, and the loop then exits or goes back to idle. A
    // RunRestart during the wait does not satisfy this predicate, so it is noticed at the next
    // timeout.
    if (wake_.wait_until(lock, next_tick, [this] { return stop_ || !is_restart_; })) continue;
    // Run again meanwhile: count from the later start.
    if (std::chrono::steady_clock::now() < start_time_ + countdown_) continue;
    // One restart per expiry: the countdown ends here until it is run again.
    is_restart_ = false;
    lock.unlock();
    on_expiry_();
    lock.lock();
  }
}

}  // namespace hw
