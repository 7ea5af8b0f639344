// The data queue of one model: its commands run while the model's recursive data
// lock is held, so they see and leave the model consistent. Other threads that
// read or change the model bracket the access with LockData() (or EnterData /
// LeaveData). Thread-safe. The constructor adds no thread: each model adds its own.
#pragma once

#include <memory>
#include <mutex>

#include "core/change_queue/change_base.h"
#include "core/change_queue/change_handle_thread.h"

namespace hw {

// Runs each command under the owning model's data lock; the lock is released
// also when Update throws.
class TDataChangeHandleThread : public TChangeHanldeThread {
 public:
  TDataChangeHandleThread(TChangeInfoBox& box, std::recursive_mutex& data_lock)
      : TChangeHanldeThread(box), DataLock(data_lock) {}
  ~TDataChangeHandleThread() override { Stop(); }

 protected:
  void HandleChange(TChangeInfo& command) override;

 private:
  std::recursive_mutex& DataLock;
};

class TMyDataChange : public TMyChangeBase {
 public:
  using DataGuard = std::unique_lock<std::recursive_mutex>;

  TMyDataChange() = default;
  ~TMyDataChange() override;

  // Holds the data lock until the guard goes out of scope. Re-entrant.
  [[nodiscard]] DataGuard LockData() const { return DataGuard(DataLock); }
  void EnterData() const { DataLock.lock(); }
  void LeaveData() const { DataLock.unlock(); }
  // Takes the lock only if no other thread holds it.
  bool TryEnterData() const { return DataLock.try_lock(); }

 protected:
  std::unique_ptr<TChangeHanldeThread> CreateHandleThread() override;

 private:
  mutable std::recursive_mutex DataLock;
};

}  // namespace hw
