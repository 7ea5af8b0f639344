// Queue owners: a command box plus the handler threads that drain it.
// TMyChangeBase is the common owner; TMyChangeInfo is the plain queue (commands
// run on worker threads without a lock). Every public operation is thread-safe
// and may be called from a command running on the queue itself.
//
// Subclasses whose threads use subclass members (locks, sinks, model data) must
// call ClearThread() in their own destructor, before those members go.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "core/change_queue/change_handle_thread.h"
#include "core/change_queue/change_info.h"
#include "core/change_queue/change_info_box.h"

namespace hw {

class TMyChangeBase {
 public:
  TMyChangeBase() = default;
  TMyChangeBase(const TMyChangeBase&) = delete;
  TMyChangeBase& operator=(const TMyChangeBase&) = delete;
  // Stops the threads; commands still queued are freed unrun.
  virtual ~TMyChangeBase();

  // Appends at the tail and wakes the threads. After ClearThread the command
  // stays queued and is never run.
  virtual void AddChange(ChangePtr command);
  // Same, at the head: runs before every command already waiting.
  void InsertChange(ChangePtr command);

  // New threads start at once and take commands already waiting.
  void AddThread(int count);
  // Stops and joins the last `count` threads (fewer if there are fewer).
  void DeleteThread(int count);
  // Marks the queue stopped and stops every thread; queued commands stay.
  void ClearThread();

  bool IsRun() const { return is_run_; }
  std::size_t ThreadCount() const;
  std::size_t getChangeCount() const { return ChangeInfoBox.getChangeCount(); }

 protected:
  // Makes one handler thread of this queue's kind, not yet started.
  virtual std::unique_ptr<TChangeHanldeThread> CreateHandleThread();
  TChangeInfoBox& Box() { return ChangeInfoBox; }

 private:
  using ThreadList = std::vector<std::unique_ptr<TChangeHanldeThread>>;
  void StopThreads(ThreadList threads);

  TChangeInfoBox ChangeInfoBox;
  mutable std::mutex ThreadLock;
  ThreadList ChangeHandThreadList;
  // Threads that were stopped from their own command: joined by a later stop
  // from another thread, since a thread cannot join itself.
  ThreadList retired_;
  std::atomic<bool> is_run_{true};
};

// A plain queue with `thread_count` worker threads.
class TMyChangeInfo : public TMyChangeBase {
 public:
  explicit TMyChangeInfo(int thread_count = 1) { AddThread(thread_count); }
};

}  // namespace hw
