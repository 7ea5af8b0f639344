// A FIFO of commands shared by the handler threads of one queue, with the
// queue's one condition variable. Thread-safe: every operation takes the box lock.
// Commands still in the box when it is destroyed are freed without being run.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

#include "core/change_queue/change_info.h"

namespace hw {

class TChangeInfoBox {
 public:
  TChangeInfoBox() = default;
  TChangeInfoBox(const TChangeInfoBox&) = delete;
  TChangeInfoBox& operator=(const TChangeInfoBox&) = delete;

  // Both wake every waiting thread. A null command is dropped.
  void AddChangeInfo(ChangePtr command);
  void InsertChangeInfo(ChangePtr command);

  // The head command, or null when the box is empty.
  ChangePtr getChangeInfo();
  std::size_t getChangeCount() const;
  bool ExistChange() const;

  // Blocks until a command waits or `stop` is set. Returns the head command, or
  // null once `stop` is set (a stop wins over waiting commands).
  ChangePtr WaitChangeInfo(const std::atomic<bool>& stop);

  // Wakes every waiting thread so that it re-reads its stop flag. Set the flag first.
  void WakeAll();

 private:
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::deque<ChangePtr> list_;
};

}  // namespace hw
