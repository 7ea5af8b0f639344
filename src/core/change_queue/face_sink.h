// Where the face queue's commands run. The face thread calls RunFaceCommand for
// each command in queue order and it returns once the command has run.
// HeadlessFaceSink runs it right there on the face thread (no display).
// HandOffFaceSink hands it to an interface thread and waits; it is thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "core/change_queue/change_info.h"

namespace hw {

class FaceSink {
 public:
  virtual ~FaceSink() = default;
  virtual void RunFaceCommand(TChangeInfo& command) = 0;

  // Called while the face queue stops its thread; returns only after
  // `join_face_thread` has returned. A sink whose commands are run by the
  // stopping thread must keep running them meanwhile, or both threads wait on
  // each other.
  virtual void StopWhileServing(const std::function<void()>& join_face_thread) {
    join_face_thread();
  }
};

class HeadlessFaceSink : public FaceSink {
 public:
  void RunFaceCommand(TChangeInfo& command) override { command.Update(); }
};

// Blocks the face thread until the interface thread has run the command. The
// interface thread serves with ServePending (after `wake_interface` told it a
// command waits; a desktop shell posts a queued call to its event loop there) or
// with WaitAndServe in a loop of its own. Stopping the face queue from the
// interface thread keeps serving until the face thread has ended.
class HandOffFaceSink : public FaceSink {
 public:
  // The interface thread is the constructing one unless SetInterfaceThread says otherwise.
  explicit HandOffFaceSink(std::function<void()> wake_interface = {});

  void SetInterfaceThread(std::thread::id id);

  // Face thread. Rethrows what the command's Update threw on the interface thread.
  // On the interface thread itself it runs the command directly.
  void RunFaceCommand(TChangeInfo& command) override;

  // Interface thread: runs the waiting command, if any. True if one ran.
  bool ServePending();
  // Interface thread: waits up to `timeout` for a command and runs it. True if one ran.
  bool WaitAndServe(std::chrono::milliseconds timeout);
  // True while a command waits to be served.
  bool HasPending() const;

  // The interface loop has ended: a waiting command and every later one are
  // returned to the face thread unrun (and freed there).
  void Close();

  void StopWhileServing(const std::function<void()>& join_face_thread) override;

 private:
  enum class HandOff { None, Waiting, Running, Done };

  bool OnInterfaceThread() const;
  bool ServeLocked(std::unique_lock<std::mutex>& lock);

  std::function<void()> wake_interface_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::thread::id interface_thread_;
  HandOff state_ = HandOff::None;
  TChangeInfo* command_ = nullptr;  // the face thread's command while it waits
  std::exception_ptr error_;
  bool closed_ = false;
  bool face_thread_joined_ = false;
};

}  // namespace hw
