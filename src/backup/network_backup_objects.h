// The long-lived objects of network backup, built in the core's creation step
// 4 in their fixed order (with the backup page's view model and its hide
// threads first, so that every face command finds them), stopped in shutdown
// step 3 and freed in step 11. The control opens in step 13 and closes in
// step 2. Created, stopped and freed on the main thread.
#pragma once

#include <memory>

namespace hw {

class TBackupViewModel;
class TBackupBoardInvisibleThread;
class TBackupProgressHideThread;
class TBackupNowFlag;
class TMyBackupFileInfo;
class TMyBackupFileScanInfo;
class TMyBackupJobScanInfo;
class TSyncTimeBackupThread;
class TMyBackupBoardInfo;
class TMyBackupFileControl;
class BackupAreaHooks;

class TNetworkBackupObjects {
 public:
  TNetworkBackupObjects();
  ~TNetworkBackupObjects();
  TNetworkBackupObjects(const TNetworkBackupObjects&) = delete;
  TNetworkBackupObjects& operator=(const TNetworkBackupObjects&) = delete;

  // Shutdown step 3: the scan, the model's queue and the board stop.
  void StopActivity();
  // Step 13: the entry points and the control interface's commands open.
  void OpenControl();
  // Step 2: they close, after the requests in progress.
  void CloseControl();

 private:
  std::unique_ptr<BackupAreaHooks> hooks_;
  std::unique_ptr<TBackupViewModel> view_;
  std::unique_ptr<TBackupBoardInvisibleThread> board_invisible_;
  std::unique_ptr<TBackupProgressHideThread> progress_hide_;
  std::unique_ptr<TBackupNowFlag> backup_now_;
  std::unique_ptr<TMyBackupFileInfo> model_;
  std::unique_ptr<TMyBackupFileScanInfo> scan_;
  std::unique_ptr<TMyBackupJobScanInfo> job_scan_;
  std::unique_ptr<TSyncTimeBackupThread> sync_time_;
  std::unique_ptr<TMyBackupBoardInfo> board_;
  std::unique_ptr<TMyBackupFileControl> control_;
};

}  // namespace hw
