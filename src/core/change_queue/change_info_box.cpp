/*
 * Keeps the queue's commands in one deque under one mutex. Handler threads block in WaitChangeInfo
 * on the single condition variable, while posters add commands at either end and wake them.
 */
#include "core/change_queue/change_info_box.h"

#include <utility>

namespace hw {

void TChangeInfoBox::AddChangeInfo(ChangePtr command) {
  if (!command) return;
  std::lock_guard lock(lock_);
  list_.push_back(std::move(command));
  // Notified under the lock so that a thread about to wait cannot miss it.
  changed_.notify_all();
}

void TChangeInfoBox::InsertChangeInfo(ChangePtr command) {
  if (!command) return;
  std::lock_guard lock(lock_);
  // Pushed at the front, so the next thread that takes a command gets this one before all older
  // ones.
  list_.push_front(std::move(command));
  changed_.notify_all();
}

ChangePtr TChangeInfoBox::getChangeInfo() {
  std::lock_guard lock(lock_);
  if (list_.empty()) return nullptr;
  ChangePtr head = std::move(list_.front());
  list_.pop_front();
  return head;
}

std::size_t TChangeInfoBox::getChangeCount() const {
  std::lock_guard lock(lock_);
  return list_.size();
}

bool TChangeInfoBox::ExistChange() const {
  std::lock_guard lock(lock_);
  return !list_.empty();
}

ChangePtr TChangeInfoBox::WaitChangeInfo(const std::atomic<bool>& stop) {
  std::unique_lock lock(lock_);
  // The predicate is checked again after each wake, so a spurious wake, or a command another
  // thread already took, leaves this thread waiting.
  changed_.wait(lock, [&] { return stop.load() || !list_.empty(); });
  // A set stop returns null even when commands are queued; they stay in the deque.
  if (stop.load()) return nullptr;
  ChangePtr head = std::move(list_.front());
  list_.pop_front();
  return head;
}

void TChangeInfoBox::WakeAll() {
  std::lock_guard lock(lock_);
  changed_.notify_all();
}

}  // namespace hw
