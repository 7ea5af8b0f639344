// Exclusive per-folder instance lock (an advisory lock on a file). The lock is
// held while the object lives and released by the kernel if the process dies.
#pragma once

#include <optional>
#include <string>

namespace hw::platform {

class InstanceLock {
 public:
  // Takes the lock on `lock_file` (created with mode 0600 if missing).
  // nullopt if another process holds it or the file cannot be opened.
  static std::optional<InstanceLock> TryAcquire(const std::string& lock_file);

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace hw::platform
