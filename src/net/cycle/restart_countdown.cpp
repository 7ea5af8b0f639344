#include "net/cycle/restart_countdown.h"

#include <algorithm>

namespace hw {

TRestartNetworkThread::TRestartNetworkThread(std::function<void()> on_expiry, std::chrono::milliseconds countdown)
    : on_expiry_(std::move(on_expiry)), countdown_(countdown) {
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
  std::lock_guard lock(lock_);
  is_restart_ = false;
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
    if (wake_.wait_until(lock, due, [this] { return stop_ || !is_restart_; })) continue;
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
