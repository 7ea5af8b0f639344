/*
 * A worker wakes once per period, takes and zeroes both byte counters and hands their speed texts
 * to the poster. The mutex guards stop_, the poster and thread start; the counters are atomics
 * used without it.
 */
#include "ui/model/transfer_speed_face_thread.h"

#include "core/util/size_text.h"

namespace hw {

TTransferSpeedFaceThread::TTransferSpeedFaceThread(std::chrono::milliseconds period) : period_(period) {}

TTransferSpeedFaceThread::~TTransferSpeedFaceThread() { Stop(); }

void TTransferSpeedFaceThread::SetPoster(SpeedPoster poster) {
  std::lock_guard lock(mutex_);
  poster_ = std::move(poster);
}

void TTransferSpeedFaceThread::Start() {
  std::lock_guard lock(mutex_);
  if (thread_.joinable()) return;
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
}

void TTransferSpeedFaceThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // A thread cannot join itself, so a Stop called from inside Tick only sets the flag.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void TTransferSpeedFaceThread::Tick() {
  const std::int64_t down = down_.exchange(0, std::memory_order_relaxed);
  const std::int64_t up = up_.exchange(0, std::memory_order_relaxed);
  SpeedPoster poster;
  {
    std::lock_guard lock(mutex_);
    poster = poster_;
  }
  // The poster is copied under the lock and called outside it, so SetPoster and Stop never wait on
  // it.
  if (poster) poster(MySize::getSpeedStr(down), MySize::getSpeedStr(up));
}

void TTransferSpeedFaceThread::Run() {
  auto next = std::chrono::steady_clock::now() + period_;
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (wake_.wait_until(lock, next, [this] { return stop_; })) break;
    // Each deadline follows the previous one, not the wake time, so a slow tick does not shift
    // later ticks.
    next += period_;
    lock.unlock();
    Tick();
    lock.lock();
  }
}

}  // namespace hw
