// The destination-pass queue of network backup (MyBackupJobScanInfo): pass
// requests in arrival order and the one worker that runs them. When the queue
// runs dry the worker frees "Back Up Now" and has the heartbeat report this
// computer's cloud information at once. Every operation is thread-safe.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace hw {

struct TBackupJobScanInfo {
  std::string FullPath;
  bool IsBackupItem = false;  // the whole item, else one path below it

  bool operator==(const TBackupJobScanInfo&) const = default;
};

class TMyBackupJobScanInfo {
 public:
  explicit TMyBackupJobScanInfo(bool start_worker = true);
  ~TMyBackupJobScanInfo();
  TMyBackupJobScanInfo(const TMyBackupJobScanInfo&) = delete;
  TMyBackupJobScanInfo& operator=(const TMyBackupJobScanInfo&) = delete;

  // Appends a request and wakes the worker. One equal to a request still
  // waiting adds nothing: the pass reads the model afresh anyway.
  void AddScanPath(const std::string& full_path, bool is_backup_item);
  // Removes and returns the first request.
  std::optional<TBackupJobScanInfo> getNextScanInfo();
  // Shutdown: a pass in progress stops at its next step; the worker ends.
  // Requests still waiting stay unrun.
  void StopJobScan();
  bool IsRun() const;

  // Runs every waiting request on the calling thread, then does what the
  // worker does when the queue runs dry (if it ran any). The worker's step;
  // tests call it without a worker.
  void RunWaiting();

 private:
  void Execute();
  void RunOne(const TBackupJobScanInfo& request);

  mutable std::mutex Lock;
  std::condition_variable wake_;
  std::deque<TBackupJobScanInfo> BackupJobScanList;
  bool IsRun_ = true;
  std::thread BackupJobScanThread;
};

// The process's pass queue; set by the core while it exists.
inline TMyBackupJobScanInfo* MyBackupJobScanInfo = nullptr;

}  // namespace hw
