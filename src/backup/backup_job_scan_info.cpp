/*
 * Runs queued destination-pass requests on a single worker thread. AddScanPath appends under Lock
 * and signals wake_. Execute waits until a request arrives or IsRun_ drops, then RunWaiting drains
 * the deque through getNextScanInfo and RunOne. RunOne gives each pass a stop check that reads
 * this object's own flag, so StopJobScan both ends the worker's wait and stops a running pass at
 * its next step.
 */
#include "backup/backup_job_scan_info.h"

#include <algorithm>
#include <memory>

#include "backup/backup_area_hooks.h"
#include "backup/backup_board_info.h"
#include "backup/backup_face_infos.h"
#include "backup/backup_job_scanners.h"
#include "backup/backup_posts.h"
#include "backup/backup_view_read_infos.h"

namespace hw {

namespace {
constexpr const char* kAnalyzing = "Analyzing";
}  // namespace

TMyBackupJobScanInfo::TMyBackupJobScanInfo(bool start_worker) {
  // The thread starts in the body, after every member is built, so the worker never sees an
  // unbuilt Lock, wake_ or queue.
  if (start_worker) BackupJobScanThread = std::thread([this] { Execute(); });
}

TMyBackupJobScanInfo::~TMyBackupJobScanInfo() { StopJobScan(); }

void TMyBackupJobScanInfo::AddScanPath(const std::string& full_path, bool is_backup_item) {
  {
    std::lock_guard lock(Lock);
    TBackupJobScanInfo request{full_path, is_backup_item};
    if (std::find(BackupJobScanList.begin(), BackupJobScanList.end(), request) != BackupJobScanList.end()) return;
    BackupJobScanList.push_back(std::move(request));
  }
  // Notified after the lock is released, so the woken worker does not block again on Lock straight
  // away.
  wake_.notify_all();
}

std::optional<TBackupJobScanInfo> TMyBackupJobScanInfo::getNextScanInfo() {
  std::lock_guard lock(Lock);
  if (BackupJobScanList.empty()) return std::nullopt;
  TBackupJobScanInfo request = std::move(BackupJobScanList.front());
  BackupJobScanList.pop_front();
  return request;
}

void TMyBackupJobScanInfo::StopJobScan() {
  {
    std::lock_guard lock(Lock);
    IsRun_ = false;
  }
  wake_.notify_all();
  // Joining from the worker itself would never return, so a stop reached from inside the worker
  // skips the join.
  if (BackupJobScanThread.joinable() && BackupJobScanThread.get_id() != std::this_thread::get_id()) {
    BackupJobScanThread.join();
  }
}

bool TMyBackupJobScanInfo::IsRun() const {
  std::lock_guard lock(Lock);
  return IsRun_;
}

void TMyBackupJobScanInfo::RunOne(const TBackupJobScanInfo& request) {
  TBackupJobScanEnv env = TBackupJobScanEnv::Current();
  // Replaces the stop check from Current(), which reads the global queue, so that a queue not
  // installed as the global still stops its own passes.
  env.IsRun = [this] { return IsRun(); };
  if (request.IsBackupItem) {
    BackupPost::Board(std::make_unique<TBackupItemStatusAddInfo>(kAnalyzing, request.FullPath));
    TBackupJobScanContext context(std::move(env), true);
    TRootPathJobScanner(request.FullPath, context).Update();
    BackupPost::Model(std::make_unique<TBackupPathReadProgressInfo>());
    BackupPost::Board(std::make_unique<TBackupItemStatusRemoveInfo>(kAnalyzing));
  } else {
    TBackupJobScanContext context(std::move(env), false);
    TChildPathJobScanner(request.FullPath, context).Update();
    BackupPost::Model(std::make_unique<TBackupPathReadProgressInfo>());
  }
}

void TMyBackupJobScanInfo::RunWaiting() {
  bool ran = false;
  while (IsRun()) {
    const auto request = getNextScanInfo();
    if (!request) break;
    RunOne(*request);
    ran = true;
  }
  // Nothing is posted after an empty wake-up or after a stop, so shutdown adds no notices.
  if (!ran || !IsRun()) return;
  BackupPost::Face(std::make_unique<TBackupTvBackupStopInfo>());
  BackupHooks().UpgradeCloudInfo();
}

void TMyBackupJobScanInfo::Execute() {
  while (true) {
    {
      std::unique_lock lock(Lock);
      // The predicate covers spurious wake-ups and requests added before the wait began.
      wake_.wait(lock, [this] { return !IsRun_ || !BackupJobScanList.empty(); });
      // A stop wins over requests still waiting; they are left unrun.
      if (!IsRun_) return;
    }
    RunWaiting();
  }
}

}  // namespace hw
