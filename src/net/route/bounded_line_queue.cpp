/*
 * A mutex guards the deque, the byte total and the closed flag. Push appends within both limits
 * and wakes one waiter, Pop waits on the condition variable for a line, and Close empties the
 * queue and wakes every waiter.
 */
#include "net/route/bounded_line_queue.h"

#include <utility>

namespace hw {

TBoundedLineQueue::TBoundedLineQueue(std::size_t max_lines, std::size_t max_bytes)
    : max_lines_(max_lines), max_bytes_(max_bytes) {}

bool TBoundedLineQueue::Push(Line line) {
  if (!line) return false;
  {
    std::lock_guard lock(lock_);
    // The byte test subtracts from the limit rather than adding to the total, which cannot
    // overflow since bytes_ never exceeds max_bytes_. With a limit of 100 and 90 held, an 11-byte
    // line is refused.
    if (closed_ || lines_.size() >= max_lines_ || line->size() > max_bytes_ - bytes_) return false;
    bytes_ += line->size();
    lines_.push_back(std::move(line));
  }
  // Notifies after the lock is released, so the woken consumer need not wait for it.
  added_.notify_one();
  return true;
}

TBoundedLineQueue::Line TBoundedLineQueue::Pop(std::chrono::milliseconds wait) {
  std::unique_lock lock(lock_);
  // The predicate returns false on time-out, and a closed queue yields null even if the wait
  // succeeded.
  if (!added_.wait_for(lock, wait, [this] { return closed_ || !lines_.empty(); }) || closed_) return nullptr;
  Line line = std::move(lines_.front());
  lines_.pop_front();
  bytes_ -= line->size();
  return line;
}

void TBoundedLineQueue::Close() {
  {
    std::lock_guard lock(lock_);
    closed_ = true;
    lines_.clear();
    bytes_ = 0;
  }
  added_.notify_all();
}

bool TBoundedLineQueue::IsClosed() const {
  std::lock_guard lock(lock_);
  return closed_;
}

void TBoundedLineQueue::Clear() {
  // Unlike Close, the queue stays open and keeps accepting lines.
  std::lock_guard lock(lock_);
  lines_.clear();
  bytes_ = 0;
}

std::size_t TBoundedLineQueue::Size() const {
  std::lock_guard lock(lock_);
  return lines_.size();
}

}  // namespace hw
