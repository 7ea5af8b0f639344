// One handler thread draining one command box: runs each command, frees it, and
// sleeps on the box while it is empty. RequestStop may be called from any
// thread; Start and Stop belong to the one owner, which must Stop() before
// destroying the object (the destructor only covers for owners that forget).
#pragma once

#include <atomic>
#include <thread>

#include "core/change_queue/change_info.h"
#include "core/change_queue/change_info_box.h"

namespace hw {

class TChangeHanldeThread {
 public:
  explicit TChangeHanldeThread(TChangeInfoBox& box) : ChangeInfoBox(box) {}
  TChangeHanldeThread(const TChangeHanldeThread&) = delete;
  TChangeHanldeThread& operator=(const TChangeHanldeThread&) = delete;
  virtual ~TChangeHanldeThread();

  // Begins draining; called once the object is fully built, so that the thread
  // never sees a half-constructed subclass.
  void Start();

  // Asks the loop to end after the command it is running and wakes it. Never blocks.
  void RequestStop();

  // RequestStop, then waits for the thread to end. Called on the thread itself it
  // only requests: a thread never joins itself.
  virtual void Stop();

  bool IsCurrentThread() const { return thread_.get_id() == std::this_thread::get_id(); }

 protected:
  // Runs one command. Exceptions escaping it are swallowed by the loop.
  virtual void HandleChange(TChangeInfo& command) { command.Update(); }

  // Waits for the thread to end; not on the thread itself.
  void Join();
  // True from Start until the thread has been joined.
  bool Joinable() const { return thread_.joinable(); }

 private:
  void Execute();

  TChangeInfoBox& ChangeInfoBox;
  std::atomic<bool> terminated_{false};
  std::thread thread_;
};

}  // namespace hw
