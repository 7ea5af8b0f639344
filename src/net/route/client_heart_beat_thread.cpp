/*
 * One worker thread loops under the mutex. It sleeps on the condition variable until the next due
 * time, an Upgrade request, a state change or the 100 ms poll, then calls the beat with the lock
 * released. Start schedules the first beat, Stop pauses, and the destructor sets the terminate
 * flag and joins.
 */
#include "net/route/client_heart_beat_thread.h"

#include <algorithm>
#include <utility>

#include "core/process/process_flags.h"

namespace hw {
namespace {

// How often a waiting heartbeat looks at the process-wide stop flag.
constexpr std::chrono::milliseconds kStopPoll{100};

}  // namespace

TClientHeartBeatThread::TClientHeartBeatThread(std::chrono::milliseconds interval, std::function<void()> beat)
    : interval_(interval), beat_(std::move(beat)) {
  // thread_ is the last member declared, so every field Execute reads is initialised before the
  // thread starts.
  thread_ = std::thread([this] { Execute(); });
}

TClientHeartBeatThread::~TClientHeartBeatThread() {
  {
    std::lock_guard lock(lock_);
    terminated_ = true;
  }
  changed_.notify_all();
  // The join waits for a beat in progress to finish.
  thread_.join();
}

void TClientHeartBeatThread::Start() {
  {
    std::lock_guard lock(lock_);
    running_ = true;
    // Clears an earlier request, so a restart does not beat at once.
    IsUpgrade = false;
    next_beat_ = std::chrono::steady_clock::now() + interval_;
  }
  changed_.notify_all();
}

void TClientHeartBeatThread::Stop() {
  {
    std::lock_guard lock(lock_);
    running_ = false;
  }
  changed_.notify_all();
}

void TClientHeartBeatThread::Upgrade() {
  {
    std::lock_guard lock(lock_);
    // A request made while stopped is ignored rather than kept for the next Start.
    if (!running_) return;
    IsUpgrade = true;
  }
  changed_.notify_all();
}

void TClientHeartBeatThread::Execute() {
  std::unique_lock lock(lock_);
  while (!terminated_ && !IsSocketStop) {
    const auto now = std::chrono::steady_clock::now();
    if (!running_ || (!IsUpgrade && now < next_beat_)) {
      // The wait never exceeds the poll, so the stop flag is seen within about 100 ms. With 40 s
      // to the next beat, the loop wakes every 100 ms.
      const auto wait = running_ ? std::min<std::chrono::steady_clock::duration>(next_beat_ - now, kStopPoll)
                                 : std::chrono::steady_clock::duration(kStopPoll);
      changed_.wait_for(lock, wait);
      continue;
    }
    IsUpgrade = false;
    // The next beat counts from this one, so an Upgrade beat also moves the regular schedule one
    // interval later.
    next_beat_ = now + interval_;
    // The lock is released during the beat so Stop and Upgrade do not block. An Upgrade made
    // during a beat causes another beat right after it.
    lock.unlock();
    beat_();
    lock.lock();
  }
}

}  // namespace hw
