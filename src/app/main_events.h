// Requests that reach the main thread from other threads (the control socket,
// stop signals, a second start): exit, or show the main window. Thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace hw {

class MainEvents {
 public:
  void RequestExit() {
    std::lock_guard lock(mutex_);
    exit_ = true;
    cv_.notify_all();
  }
  void RequestShow() {
    std::lock_guard lock(mutex_);
    show_ = true;
    cv_.notify_all();
  }

  enum class Event { None, Exit, Show };

  // Waits up to `timeout` for a request; an exit request wins over a show.
  Event Wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, timeout, [this] { return exit_ || show_; });
    if (exit_) return Event::Exit;  // stays set: exit is final
    if (show_) {
      show_ = false;
      return Event::Show;
    }
    return Event::None;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool exit_ = false;
  bool show_ = false;
};

}  // namespace hw
