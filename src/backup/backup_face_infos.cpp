/*
 * Holds the Apply bodies of the face commands that do more than forward one view call. Update is
 * the single entry point: it runs Apply only while MyBackupView exists. Adding or removing a root
 * can switch the backup commands, the scheduled timer and the panels on or off. This happens when
 * the view reports that the first root arrived or the last one left. Progress commands restart the
 * hide delay when the view asks for it.
 */
#include "backup/backup_face_infos.h"

#include <memory>

#include "backup/backup_change_infos.h"
#include "backup/backup_hide_threads.h"
#include "backup/backup_now_flag.h"
#include "backup/backup_posts.h"
#include "backup/backup_words.h"
#include "backup/sync_time_backup_thread.h"
#include "net/registry/my_net_pc_info.h"

namespace hw {

namespace {
// Only a true from the view restarts the delay. While the hide thread does not exist, nothing
// happens.
void RestartProgressHideDelay(bool restart) {
  if (restart && BackupProgressHideThread != nullptr) BackupProgressHideThread->ShowBackupProgress();
}
}  // namespace

// A command run while MyBackupView is null is dropped, not kept for later.
void TBackupFaceInfo::Update() {
  if (MyBackupView != nullptr) Apply(*MyBackupView);
}

void BackupItemFirstHandle(TBackupViewModel& view) {
  if (BackupNowFlag != nullptr) BackupNowFlag->SetHasItems(true);
  view.SetItemCommands(true);
  if (SyncTimeBackupThread != nullptr) SyncTimeBackupThread->TimerStart();
}

void BackupItemEmptyHandle(TBackupViewModel& view) {
  if (BackupNowFlag != nullptr) BackupNowFlag->SetHasItems(false);
  view.SetItemCommands(false);
  view.PgHide();
  if (SyncTimeBackupThread != nullptr) SyncTimeBackupThread->TimerStop();
  view.HideBoard();
}

void TBackupTvAddRootInfo::Apply(TBackupViewModel& view) {
  if (view.TvAddRoot(FullPath, NodeIcon, NodeStatus, IsEncrypt, CopyCount)) BackupItemFirstHandle(view);
}

void TBackupTvRemoveRootInfo::Apply(TBackupViewModel& view) {
  if (view.TvRemoveRoot(FullPath)) BackupItemEmptyHandle(view);
}

void TBackupTvBackupStopInfo::Apply(TBackupViewModel& /*view*/) {
  // A true from End means a computer came online while the pass ran. Its scan is queued now, once
  // the pass is over.
  if (BackupNowFlag != nullptr && BackupNowFlag->End()) {
    BackupPost::Model(std::make_unique<TBackupPathScanAndJobnfo>(std::string(ScanTypeWord::PcOnline)));
  }
}

void TBackupFrmDetailInfo::Apply(TBackupViewModel& view) {
  for (TShowCopyInfo& copy : Detail.ShowCopyHash) {
    // Without the peer registry, the holder is shown by its pc id and its online text is left as
    // it came.
    if (MyNetPcInfo == nullptr) {
      copy.OwnerID = copy.PcID;
      continue;
    }
    copy.OwnerID = MyNetPcInfo->ReadPcName(copy.PcID);
    // A holder online now reads "Online". Otherwise it shows its last online time formatted by
    // BackupDateTimeText.
    copy.OwnerOnlineTime = MyNetPcInfo->ReadPcOnline(copy.PcID)
                               ? std::string("Online")
                               : BackupDateTimeText(MyNetPcInfo->ReadPcLastOnline(copy.PcID));
  }
  view.ShowDetail(std::move(Detail));
}

void TBackupPgRefreshInfo::Apply(TBackupViewModel& view) {
  RestartProgressHideDelay(view.PgRefresh(CompletedSize, TotalSize));
}

void TBackupPgAddCompletedInfo::Apply(TBackupViewModel& view) {
  RestartProgressHideDelay(view.PgAddCompleted(AddSize));
}

void TBackupPgRemoveCompletedInfo::Apply(TBackupViewModel& view) {
  RestartProgressHideDelay(view.PgRemoveCompleted(RemoveSize));
}

void TBackupPgShowInfo::Apply(TBackupViewModel& /*view*/) { RestartProgressHideDelay(true); }

void TPlBackupBoardShow::Apply(TBackupViewModel& view) {
  // BoardShow returns the text to linger on, if any. The invisible thread is reset with it so that
  // its later hide command carries that exact text.
  if (auto linger = view.BoardShow(ShowStr); linger && BackupBoardInvisibleThread != nullptr) {
    BackupBoardInvisibleThread->ResetLastStr(*linger);
  }
}

}  // namespace hw
