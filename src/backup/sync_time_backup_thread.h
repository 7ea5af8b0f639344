// The scheduled backup (SyncTimeBackupThread): counts the minutes down from
// the setting SyncMins, shows what is left, and when it reaches 0 starts a
// whole-item pass, unless one is running (then the turn is skipped and the
// count starts again). Starting and stopping go through one condition
// variable, so a start is never lost. The clock and the actions are injected
// and Tick() makes every decision, so tests need no sleeping. Thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace hw {

class TSyncTimeBackupThread {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  struct Actions {
    std::function<int()> SyncMins;
    std::function<void(const std::string& text)> Show;  // "%d Min" or "N/A"
    std::function<bool()> TryBeginBackup;              // takes "Back Up Now" if free
    std::function<void()> SyncTimeBackup;              // queues the scheduled pass
  };
  // Settings record, main-window face, BackupNowFlag and the model.
  static Actions DefaultActions();

  // Created stopped.
  explicit TSyncTimeBackupThread(Actions actions = DefaultActions(), Clock clock = std::chrono::steady_clock::now,
                                 bool start_thread = true);
  ~TSyncTimeBackupThread();
  TSyncTimeBackupThread(const TSyncTimeBackupThread&) = delete;
  TSyncTimeBackupThread& operator=(const TSyncTimeBackupThread&) = delete;

  // The tree got its first item: count down from SyncMins.
  void TimerStart();
  // The tree lost its last item.
  void TimerStop();
  // The settings changed: a shorter interval takes effect at once.
  void RefreshSyncTime();

  int RemainTime() const;
  bool IsSyncStop() const;

  // One step at `now`: a whole minute since the last one counts down.
  void Tick(std::chrono::steady_clock::time_point now);

 private:
  void Execute();
  static std::string MinutesText(int minutes) { return std::to_string(minutes) + " Min"; }

  Actions actions_;
  Clock clock_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  int RemainTime_ = 0;
  bool IsSyncStop_ = true;
  bool terminated_ = false;
  std::chrono::steady_clock::time_point minute_start_{};
  std::thread thread_;
};

// The process's scheduled backup; set by the core while it exists.
inline TSyncTimeBackupThread* SyncTimeBackupThread = nullptr;

}  // namespace hw
