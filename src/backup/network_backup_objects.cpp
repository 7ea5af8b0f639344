#include "backup/network_backup_objects.h"

#include "backup/backup_area_hooks.h"
#include "backup/backup_board_info.h"
#include "backup/backup_control_requests.h"
#include "backup/backup_core_hooks.h"
#include "backup/backup_file_control.h"
#include "backup/backup_hide_threads.h"
#include "backup/backup_job_scan_info.h"
#include "backup/backup_now_flag.h"
#include "backup/backup_scan_info.h"
#include "backup/backup_view_model.h"
#include "backup/my_backup_file_info.h"
#include "backup/sync_time_backup_thread.h"

namespace hw {

TNetworkBackupObjects::TNetworkBackupObjects() {
  hooks_ = std::make_unique<TCoreBackupHooks>();
  SetBackupAreaHooks(hooks_.get());
  // The backup page's view side (creation step 3 in spirit): the face commands
  // posted from here on find it.
  view_ = std::make_unique<TBackupViewModel>();
  MyBackupView = view_.get();
  board_invisible_ = std::make_unique<TBackupBoardInvisibleThread>();
  BackupBoardInvisibleThread = board_invisible_.get();
  progress_hide_ = std::make_unique<TBackupProgressHideThread>();
  BackupProgressHideThread = progress_hide_.get();
  backup_now_ = std::make_unique<TBackupNowFlag>();
  BackupNowFlag = backup_now_.get();
  IsBackupCopyCompletedThisRun = false;

  // Step 4, in its order.
  model_ = std::make_unique<TMyBackupFileInfo>();
  MyBackupFileInfo = model_.get();
  scan_ = std::make_unique<TMyBackupFileScanInfo>();
  MyBackupFileScanInfo = scan_.get();
  job_scan_ = std::make_unique<TMyBackupJobScanInfo>();
  MyBackupJobScanInfo = job_scan_.get();
  sync_time_ = std::make_unique<TSyncTimeBackupThread>();
  SyncTimeBackupThread = sync_time_.get();
  // MyBackupRemoveNotifyInfo, MyBackupFileLostConnInfo and
  // MyBackupFileOnlineCheckInfo (copy consistency) join here.
  board_ = std::make_unique<TMyBackupBoardInfo>();
  MyBackupBoardInfo = board_.get();
  // MyBackupFileWatcher (change watching) joins here.
}

TNetworkBackupObjects::~TNetworkBackupObjects() {
  CloseControl();
  // Step 11, in its order: the watcher, the board, the online check, the
  // lost-connection check and the remove notices (not built yet), the
  // scheduled backup, the pass queue, the scanner, the model.
  MyBackupBoardInfo = nullptr;
  board_.reset();
  SyncTimeBackupThread = nullptr;
  sync_time_.reset();
  MyBackupJobScanInfo = nullptr;
  job_scan_.reset();
  MyBackupFileScanInfo = nullptr;
  scan_.reset();
  MyBackupFileInfo = nullptr;
  model_.reset();
  // The view side last, as the face side is freed after the areas.
  BackupNowFlag = nullptr;
  backup_now_.reset();
  BackupProgressHideThread = nullptr;
  progress_hide_.reset();
  BackupBoardInvisibleThread = nullptr;
  board_invisible_.reset();
  MyBackupView = nullptr;
  view_.reset();
  SetBackupAreaHooks(nullptr);
  hooks_.reset();
}

void TNetworkBackupObjects::StopActivity() {
  scan_->StopFileScan();
  job_scan_->StopJobScan();
  model_->StopThreads();
  // The remove notices' queue, the lost-connection scan and the online check stop here.
  board_->ClearThread();
  board_->StopBackupBoardShow();
  // The change watcher stops here.
}

void TNetworkBackupObjects::OpenControl() {
  control_ = std::make_unique<TMyBackupFileControl>();
  MyBackupFileControl = control_.get();
  BackupControlGate().Open(*control_);
}

void TNetworkBackupObjects::CloseControl() {
  BackupControlGate().Close();
  MyBackupFileControl = nullptr;
  control_.reset();
}

}  // namespace hw
