// The scan queue of network backup (MyBackupFileScanInfo): scan requests in
// arrival order and the one worker that handles them. A request stays first
// in the list while it is scanned; removing it (its item was removed) makes
// the scan stop at its next step. Every operation is thread-safe.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "backup/backup_scan_disk.h"

namespace hw {

struct TBackupScanPathInfo {
  std::string FullPath;
  std::string ScanType;  // the trigger word
  std::uint64_t RequestID = 0;
};

class TMyBackupFileScanInfo {
 public:
  explicit TMyBackupFileScanInfo(const TBackupScanDisk& disk = DefaultBackupScanDisk(), bool start_worker = true);
  ~TMyBackupFileScanInfo();
  TMyBackupFileScanInfo(const TMyBackupFileScanInfo&) = delete;
  TMyBackupFileScanInfo& operator=(const TMyBackupFileScanInfo&) = delete;

  // Appends a request and wakes the worker. A request equal to one still
  // waiting (not the one being scanned) adds nothing.
  void AddScanPathInfo(std::string full_path, std::string scan_type);
  // A copy of the first request, if any.
  std::optional<TBackupScanPathInfo> getNextScanPathInfo() const;
  // The first request has exactly this path.
  bool CheckScanPath(const std::string& full_path) const;
  // The scan with this ID may go on: it is still first and the queue runs.
  bool CheckScanRequest(std::uint64_t request_id) const;
  // Drops every request for the path or below it (its item was removed); a
  // scan of it in progress stops at its next step.
  void DeleteScanPath(const std::string& full_path);
  // Stops the worker (shutdown); a scan in progress stops at its next step.
  void StopFileScan();

  bool IsRun() const;
  // Nothing waits and nothing is being scanned.
  bool IsIdle() const;
  const TBackupScanDisk& Disk() const { return disk_; }

  // Handles the first request on the calling thread; false when none waits.
  // The worker's step; tests call it without a worker.
  bool ScanNext();

 private:
  void Execute();
  void DeleteScanRequest(std::uint64_t request_id);

  const TBackupScanDisk& disk_;
  mutable std::mutex Lock;
  std::condition_variable wake_;
  std::deque<TBackupScanPathInfo> BackupScanPathList;
  std::uint64_t next_request_id_ = 1;
  bool IsRun_ = true;
  std::thread BackupFileScanThread;
};

// The process's scan queue; set by the core while it exists.
inline TMyBackupFileScanInfo* MyBackupFileScanInfo = nullptr;

}  // namespace hw
