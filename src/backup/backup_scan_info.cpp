/*
 * Requests wait in a deque under Lock. AddScanPathInfo appends and notifies wake_; the worker's
 * Execute waits and calls ScanNext, which copies the front request, runs a root or child scanner,
 * posts the follow-up commands and only then erases the request by its ID. A scan checks
 * CheckScanRequest at each step, so erasing the front request or clearing IsRun_ ends it early.
 */
#include "backup/backup_scan_info.h"

#include <algorithm>
#include <memory>

#include "backup/backup_board_info.h"
#include "backup/backup_change_infos.h"
#include "backup/backup_posts.h"
#include "backup/backup_scanners.h"
#include "backup/backup_view_read_infos.h"
#include "backup/backup_words.h"
#include "core/util/path_text.h"

namespace hw {

namespace {
constexpr const char* kRefreshing = "Refreshing";
}  // namespace

TMyBackupFileScanInfo::TMyBackupFileScanInfo(const TBackupScanDisk& disk, bool start_worker) : disk_(disk) {
  // BackupFileScanThread is the last member, so the worker starts after all the others are built;
  // tests pass false and call ScanNext themselves.
  if (start_worker) BackupFileScanThread = std::thread([this] { Execute(); });
}

TMyBackupFileScanInfo::~TMyBackupFileScanInfo() { StopFileScan(); }

void TMyBackupFileScanInfo::AddScanPathInfo(std::string full_path, std::string scan_type) {
  {
    std::lock_guard lock(Lock);
    // The front request is skipped because it is already being scanned: with [A scanning, B],
    // adding A queues a rescan, while adding B changes nothing.
    const bool waiting = std::any_of(
        BackupScanPathList.begin() + (BackupScanPathList.empty() ? 0 : 1), BackupScanPathList.end(),
        [&](const TBackupScanPathInfo& r) { return r.FullPath == full_path && r.ScanType == scan_type; });
    if (waiting) return;
    BackupScanPathList.push_back({std::move(full_path), std::move(scan_type), next_request_id_++});
  }
  wake_.notify_all();
}

std::optional<TBackupScanPathInfo> TMyBackupFileScanInfo::getNextScanPathInfo() const {
  std::lock_guard lock(Lock);
  if (BackupScanPathList.empty()) return std::nullopt;
  return BackupScanPathList.front();
}

bool TMyBackupFileScanInfo::CheckScanPath(const std::string& full_path) const {
  std::lock_guard lock(Lock);
  return !BackupScanPathList.empty() && BackupScanPathList.front().FullPath == full_path;
}

bool TMyBackupFileScanInfo::CheckScanRequest(std::uint64_t request_id) const {
  std::lock_guard lock(Lock);
  return IsRun_ && !BackupScanPathList.empty() && BackupScanPathList.front().RequestID == request_id;
}

void TMyBackupFileScanInfo::DeleteScanPath(const std::string& full_path) {
  std::lock_guard lock(Lock);
  std::erase_if(BackupScanPathList, [&](const TBackupScanPathInfo& r) {
    return MyMatchMask::CheckEqualsOrChild(r.FullPath, full_path);
  });
}

void TMyBackupFileScanInfo::DeleteScanRequest(std::uint64_t request_id) {
  std::lock_guard lock(Lock);
  std::erase_if(BackupScanPathList, [&](const TBackupScanPathInfo& r) { return r.RequestID == request_id; });
}

void TMyBackupFileScanInfo::StopFileScan() {
  {
    std::lock_guard lock(Lock);
    IsRun_ = false;
  }
  wake_.notify_all();
  // A stop called on the worker's own thread skips the join, which could not finish there.
  if (BackupFileScanThread.joinable() && BackupFileScanThread.get_id() != std::this_thread::get_id()) {
    BackupFileScanThread.join();
  }
}

bool TMyBackupFileScanInfo::IsRun() const {
  std::lock_guard lock(Lock);
  return IsRun_;
}

bool TMyBackupFileScanInfo::IsIdle() const {
  std::lock_guard lock(Lock);
  return BackupScanPathList.empty();
}

bool TMyBackupFileScanInfo::ScanNext() {
  const auto request = getNextScanPathInfo();
  if (!request) return false;
  // With no model the request is still erased below, so the worker does not loop on it.
  if (MyBackupFileInfo != nullptr) {
    TBackupScanContext context(*MyBackupFileInfo, disk_, this, request->RequestID, request->FullPath);
    if (BackupFileScanUtil::getIsBackupItem(request->ScanType)) {
      BackupPost::Board(std::make_unique<TBackupItemStatusAddInfo>(kRefreshing, request->FullPath));
      TRootPathScanner(request->FullPath, context).Update();
      BackupPost::Model(std::make_unique<TBackupPathReadProgressInfo>());
      BackupPost::Board(std::make_unique<TBackupItemStatusRemoveInfo>(kRefreshing));
    } else {
      TChildPathScanner(request->FullPath, context).Update();
      BackupPost::Model(std::make_unique<TBackupPathReadProgressInfo>());
    }
    // The pass after the scan, which has posted all its findings by now.
    BackupPost::Model(std::make_unique<TBackupPathFreeScanJobInfo>(request->FullPath, request->ScanType));
  }
  // By ID, not path: a new request for the same path added during the scan survives.
  DeleteScanRequest(request->RequestID);
  return true;
}

void TMyBackupFileScanInfo::Execute() {
  while (true) {
    {
      std::unique_lock lock(Lock);
      // The predicate wait also covers spurious wake-ups and a notify sent before the worker began
      // to wait.
      wake_.wait(lock, [this] { return !IsRun_ || !BackupScanPathList.empty(); });
      if (!IsRun_) return;
    }
    // Scanning runs without Lock, so requests can be added or deleted meanwhile.
    ScanNext();
  }
}

}  // namespace hw
