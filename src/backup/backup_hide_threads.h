// The two panels of the backup page that hide themselves a while after the
// last activity: the progress panel (BackupProgressHideThread) and the status
// board (BackupBoardInvisibleThread). Each keeps the time of the last reset;
// once the delay has passed it posts its hide command to the face queue, so
// the panel changes on the face thread. The clock is injected and Tick() is
// the whole decision, so tests need no sleeping. Thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace hw {

class TBackupLingerThread {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Fire = std::function<void(const std::string& remembered)>;

  static constexpr auto kDelay = std::chrono::seconds(2);

  TBackupLingerThread(Fire fire, Clock clock = std::chrono::steady_clock::now, bool start_thread = true);
  ~TBackupLingerThread();
  TBackupLingerThread(const TBackupLingerThread&) = delete;
  TBackupLingerThread& operator=(const TBackupLingerThread&) = delete;

  // Remembers `text` and the time, and (re)starts the delay.
  void Reset(std::string text);
  // Fires once when the delay has passed since the last reset; true if it fired.
  bool Tick(std::chrono::steady_clock::time_point now);

 private:
  void Execute();

  Fire fire_;
  Clock clock_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool armed_ = false;
  bool terminated_ = false;
  std::chrono::steady_clock::time_point last_reset_{};
  std::string remembered_;
  std::thread thread_;
};

// Hides the progress panel 2 seconds after it last changed.
class TBackupProgressHideThread : public TBackupLingerThread {
 public:
  explicit TBackupProgressHideThread(Clock clock = std::chrono::steady_clock::now, bool start_thread = true);
  void ShowBackupProgress() { Reset({}); }
};

// Hides the status board 2 seconds after its text went empty, if no new text came.
class TBackupBoardInvisibleThread : public TBackupLingerThread {
 public:
  explicit TBackupBoardInvisibleThread(Clock clock = std::chrono::steady_clock::now, bool start_thread = true);
  void ResetLastStr(std::string text) { Reset(std::move(text)); }
};

// The process's threads; set by the core while they exist.
inline TBackupProgressHideThread* BackupProgressHideThread = nullptr;
inline TBackupBoardInvisibleThread* BackupBoardInvisibleThread = nullptr;

}  // namespace hw
