// TGuardedValue<V>: a value that one thread replaces whole while others read
// copies of it, so no reader ever sees a half-written record. Thread-safe.
#pragma once

#include <mutex>
#include <utility>

namespace hw {

template <class V>
class TGuardedValue {
 public:
  using Values = V;

  TGuardedValue() = default;
  explicit TGuardedValue(V initial) : value_(std::move(initial)) {}
  TGuardedValue(const TGuardedValue&) = delete;
  TGuardedValue& operator=(const TGuardedValue&) = delete;

  V get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

  void set(V value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

  // Read-modify-write as one step: `change` receives the value by reference.
  template <class Change>
  void update(Change&& change) {
    std::lock_guard lock(mutex_);
    std::forward<Change>(change)(value_);
  }

 private:
  mutable std::mutex mutex_;
  V value_{};
};

}  // namespace hw
