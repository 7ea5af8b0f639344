// A first-in first-out queue of text lines with a limit on both the number of
// lines and their total bytes, so a peer that stops reading costs bounded
// memory. Lines are shared, so one line sent to many queues is stored once.
// Thread-safe: any number of producers and consumers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace hw {

class TBoundedLineQueue {
 public:
  using Line = std::shared_ptr<const std::string>;

  TBoundedLineQueue(std::size_t max_lines, std::size_t max_bytes);
  TBoundedLineQueue(const TBoundedLineQueue&) = delete;
  TBoundedLineQueue& operator=(const TBoundedLineQueue&) = delete;

  // False when the line would pass either limit, or after Close; the queue is
  // then unchanged. A null line is refused.
  bool Push(Line line);

  // The oldest line, waiting up to `wait` for one; null on time-out or once closed.
  Line Pop(std::chrono::milliseconds wait);

  // Refuses further lines and wakes every waiting consumer; queued lines are dropped.
  void Close();
  bool IsClosed() const;
  void Clear();

  std::size_t Size() const;

 private:
  const std::size_t max_lines_;
  const std::size_t max_bytes_;
  mutable std::mutex lock_;
  std::condition_variable added_;
  std::deque<Line> lines_;
  std::size_t bytes_ = 0;
  bool closed_ = false;
};

}  // namespace hw
