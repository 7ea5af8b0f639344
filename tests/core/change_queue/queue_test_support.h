// Commands and waiting helpers shared by the change-queue tests.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/change_queue/change_info.h"

namespace hw::testing_support {

// Generous bound that only keeps a broken queue from hanging the test binary.
inline constexpr auto kHangGuard = std::chrono::seconds(10);

struct Tally {
  std::atomic<int> runs{0};
  std::atomic<int> frees{0};
};

// Runs `body` and counts its runs and its destruction.
class CountingCommand : public TChangeInfo {
 public:
  CountingCommand(Tally& tally, std::function<void()> body)
      : tally_(tally), body_(std::move(body)) {}
  ~CountingCommand() override { ++tally_.frees; }
  void Update() override {
    ++tally_.runs;
    if (body_) body_();
  }

 private:
  Tally& tally_;
  std::function<void()> body_;
};

inline ChangePtr Counting(Tally& tally, std::function<void()> body = {}) {
  return std::make_unique<CountingCommand>(tally, std::move(body));
}

class LambdaCommand : public TChangeInfo {
 public:
  explicit LambdaCommand(std::function<void()> body) : body_(std::move(body)) {}
  void Update() override { body_(); }

 private:
  std::function<void()> body_;
};

inline ChangePtr Command(std::function<void()> body) {
  return std::make_unique<LambdaCommand>(std::move(body));
}

// A one-shot event that can be waited for from any thread.
class Event {
 public:
  void Set() {
    std::call_once(once_, [this] { promise_.set_value(); });
  }
  bool Wait() const { return future_.wait_for(kHangGuard) == std::future_status::ready; }
  bool IsSet() const {
    return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

 private:
  std::once_flag once_;
  std::promise<void> promise_;
  std::shared_future<void> future_ = promise_.get_future().share();
};

// Thread-safe record of labels in the order commands ran.
class RunLog {
 public:
  void Add(int label) {
    std::lock_guard lock(mutex_);
    labels_.push_back(label);
  }
  std::vector<int> Labels() const {
    std::lock_guard lock(mutex_);
    return labels_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<int> labels_;
};

}  // namespace hw::testing_support
