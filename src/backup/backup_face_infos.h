// The face commands of network backup: posted to MyBackupFileFace (and one to
// MyMainFormFace) by the model, the handles and the workers, run one at a time
// on the face thread against the view model MyBackupView. Each runs once;
// not thread-safe on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backup/backup_view_model.h"
#include "core/change_queue/change_info.h"

namespace hw {

// Declares the face commands. Each one captures its values when it is posted and replays them onto
// TBackupViewModel in Apply. TBackupFaceInfo seals TChangeInfo's Update, so a subclass only writes
// Apply and never sees a null view. Most subclasses forward one view call with their fields. The
// ones whose Apply is defined out of line add side effects: switching item commands and timers,
// restarting hide delays, queuing a scan, or filling in holder names. Containers and details are
// moved into the view, so Apply leaves those members moved-from.
class TBackupFaceInfo : public TChangeInfo {
 public:
  // Final, so no subclass can skip the check that MyBackupView exists.
  void Update() final;

 protected:
  // Reached only through Update, with the live view.
  virtual void Apply(TBackupViewModel& view) = 0;
};

// --- tree ---

class TBackupTvAddRootInfo : public TBackupFaceInfo {
 public:
  // The strings are taken by value and moved in, so a caller passing a temporary does not pay for
  // a copy.
  TBackupTvAddRootInfo(std::string full_path, int node_icon, std::string node_status, bool is_encrypt, int copy_count)
      : FullPath(std::move(full_path)), NodeIcon(node_icon), NodeStatus(std::move(node_status)),
        IsEncrypt(is_encrypt), CopyCount(copy_count) {}
  std::string FullPath;
  int NodeIcon;
  std::string NodeStatus;
  bool IsEncrypt;
  int CopyCount;

 protected:
  // Adds the root. When the view reports it as the first root, it also runs BackupItemFirstHandle.
  void Apply(TBackupViewModel& view) override;
};

class TBackupTvAddChildInfo : public TBackupFaceInfo {
 public:
  explicit TBackupTvAddChildInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  std::string FullPath;

 protected:
  void Apply(TBackupViewModel& view) override { view.TvAddChild(FullPath); }
};

class TBackupTvIconInfo : public TBackupFaceInfo {
 public:
  TBackupTvIconInfo(std::string full_path, std::string folder_status, int folder_icon)
      : FullPath(std::move(full_path)), FolderStatus(std::move(folder_status)), FolderIcon(folder_icon) {}
  std::string FullPath;
  std::string FolderStatus;  // the hint text
  int FolderIcon;

 protected:
  // FolderStatus is the hint text and FolderIcon the icon index. Both go to the node for FullPath.
  void Apply(TBackupViewModel& view) override { view.TvIcon(FullPath, FolderStatus, FolderIcon); }
};

class TBackupTvCopyCountInfo : public TBackupFaceInfo {
 public:
  TBackupTvCopyCountInfo(std::string full_path, int copy_count) : FullPath(std::move(full_path)), CopyCount(copy_count) {}
  std::string FullPath;
  // An int here, unlike the file list, which carries the copy count as display text.
  int CopyCount;

 protected:
  void Apply(TBackupViewModel& view) override { view.TvCopyCount(FullPath, CopyCount); }
};

class TBackupTvSpaceInfo : public TBackupFaceInfo {
 public:
  TBackupTvSpaceInfo(std::string full_path, std::int32_t file_count, std::int64_t size)
      : FullPath(std::move(full_path)), FileCount(file_count), Size(size) {}
  std::string FullPath;
  std::int32_t FileCount;
  std::int64_t Size;

 protected:
  void Apply(TBackupViewModel& view) override { view.TvSpace(FullPath, FileCount, Size); }
};

class TBackupTvAddFileInfo : public TBackupFaceInfo {
 public:
  TBackupTvAddFileInfo(std::string full_path, std::int64_t file_size)
      : FullPath(std::move(full_path)), FileSize(file_size) {}
  std::string FullPath;
  std::int64_t FileSize;

 protected:
  // Adds a single file of FileSize under FullPath in the tree.
  void Apply(TBackupViewModel& view) override { view.TvAddFile(FullPath, FileSize); }
};

class TBackupTvRemoveFileInfo : public TBackupFaceInfo {
 public:
  TBackupTvRemoveFileInfo(std::string full_path, std::int64_t file_size, std::int32_t file_count)
      : FullPath(std::move(full_path)), FileSize(file_size), FileCount(file_count) {}
  std::string FullPath;
  std::int64_t FileSize;
  std::int32_t FileCount;

 protected:
  // The size and count travel with the path so they can be handed to TvRemoveFile together.
  void Apply(TBackupViewModel& view) override { view.TvRemoveFile(FullPath, FileSize, FileCount); }
};

class TBackupTvAddCompletedSpaceInfo : public TBackupFaceInfo {
 public:
  TBackupTvAddCompletedSpaceInfo(std::string full_path, std::int64_t add_space)
      : FullPath(std::move(full_path)), AddSpace(add_space) {}
  std::string FullPath;
  std::int64_t AddSpace;

 protected:
  // AddSpace goes to TvAddCompletedSpace, while TBackupTvSetCompletedSpaceInfo passes
  // CompletedSpace to TvSetCompletedSpace.
  void Apply(TBackupViewModel& view) override { view.TvAddCompletedSpace(FullPath, AddSpace); }
};

class TBackupTvSetCompletedSpaceInfo : public TBackupFaceInfo {
 public:
  TBackupTvSetCompletedSpaceInfo(std::string full_path, std::int64_t completed_space)
      : FullPath(std::move(full_path)), CompletedSpace(completed_space) {}
  std::string FullPath;
  std::int64_t CompletedSpace;

 protected:
  void Apply(TBackupViewModel& view) override { view.TvSetCompletedSpace(FullPath, CompletedSpace); }
};

class TBackupTvRemoveRootInfo : public TBackupFaceInfo {
 public:
  explicit TBackupTvRemoveRootInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  std::string FullPath;

 protected:
  // Removes the root. When the view reports that no root remains, it runs BackupItemEmptyHandle.
  void Apply(TBackupViewModel& view) override;
};

class TBackupTvRemoveChildInfo : public TBackupFaceInfo {
 public:
  explicit TBackupTvRemoveChildInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  std::string FullPath;

 protected:
  void Apply(TBackupViewModel& view) override { view.TvRemoveChild(FullPath); }
};

// --- file list ---

class TBackupLvReadFolderInfo : public TBackupFaceInfo {
 public:
  TBackupLvReadFolderInfo(std::string full_path, std::vector<TBackupLvRow> rows)
      : FullPath(std::move(full_path)), Rows(std::move(rows)) {}
  std::string FullPath;
  // Moved into the view by Apply, so the vector is left moved-from afterwards.
  std::vector<TBackupLvRow> Rows;

 protected:
  void Apply(TBackupViewModel& view) override { view.LvReadFolder(FullPath, std::move(Rows)); }
};

class TBackupLvAddInfo : public TBackupFaceInfo {
 public:
  explicit TBackupLvAddInfo(TBackupLvRow row) : Row(std::move(row)) {}
  TBackupLvRow Row;

 protected:
  // The row is moved into the view whole; the view receives no path of its own.
  void Apply(TBackupViewModel& view) override { view.LvAdd(std::move(Row)); }
};

class TBackupLvStatusInfo : public TBackupFaceInfo {
 public:
  TBackupLvStatusInfo(std::string full_path, bool is_folder, std::string status_show, std::string status,
                      std::string copy_count)
      : FullPath(std::move(full_path)), IsFolder(is_folder), BackupStatusShow(std::move(status_show)),
        BackupStatus(std::move(status)), BackupCopyCount(std::move(copy_count)) {}
  std::string FullPath;
  bool IsFolder;
  // The text the list shows. BackupStatus next to it is the stored status; the control reply
  // reports them as "status" and "stored_status".
  std::string BackupStatusShow;
  std::string BackupStatus;
  // Display text, passed on unchanged.
  std::string BackupCopyCount;

 protected:
  void Apply(TBackupViewModel& view) override {
    view.LvStatus(FullPath, BackupStatusShow, BackupStatus, BackupCopyCount);
  }
};

class TBackupLvRemoveInfo : public TBackupFaceInfo {
 public:
  explicit TBackupLvRemoveInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  std::string FullPath;

 protected:
  void Apply(TBackupViewModel& view) override { view.LvRemove(FullPath); }
};

// --- dialogs ---

// Fills and shows the detail window; the holders' names and online state come
// from the peer registry here, on the face thread, not under the model's lock.
class TBackupFrmDetailInfo : public TBackupFaceInfo {
 public:
  explicit TBackupFrmDetailInfo(TBackupDetailData detail) : Detail(std::move(detail)) {}
  // Apply edits each holder in place before moving the whole detail into ShowDetail.
  TBackupDetailData Detail;

 protected:
  void Apply(TBackupViewModel& view) override;
};

class TBackupProperitisShowInfo : public TBackupFaceInfo {
 public:
  explicit TBackupProperitisShowInfo(std::vector<TBackupPathCopyQtyInfo> rows) : Rows(std::move(rows)) {}
  std::vector<TBackupPathCopyQtyInfo> Rows;

 protected:
  // The rows are moved into the properties dialog.
  void Apply(TBackupViewModel& view) override { view.ShowProperties(std::move(Rows)); }
};

class TBackupDestinationShowInfo : public TBackupFaceInfo {
 public:
  explicit TBackupDestinationShowInfo(std::vector<TBackupPriorityInfo> rows) : Rows(std::move(rows)) {}
  std::vector<TBackupPriorityInfo> Rows;

 protected:
  // The rows are moved into the destinations dialog.
  void Apply(TBackupViewModel& view) override { view.ShowDestinations(std::move(Rows)); }
};

class TBackupVtAddInfo : public TBackupFaceInfo {
 public:
  explicit TBackupVtAddInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  std::string FullPath;

 protected:
  void Apply(TBackupViewModel& view) override { view.VtAdd(FullPath); }
};

class TBackupVtRemoveInfo : public TBackupFaceInfo {
 public:
  explicit TBackupVtRemoveInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  std::string FullPath;

 protected:
  void Apply(TBackupViewModel& view) override { view.VtRemove(FullPath); }
};

// --- captions, totals, passes ---

class TBackupTbtnSyncTimeInfo : public TBackupFaceInfo {
 public:
  explicit TBackupTbtnSyncTimeInfo(int sync_mins) : SyncMins(sync_mins) {}
  int SyncMins;

 protected:
  // SyncMins is passed as-is to SetSyncButton.
  void Apply(TBackupViewModel& view) override { view.SetSyncButton(SyncMins); }
};

// The main window's remaining time until the scheduled backup ("%d Min" or "N/A").
class TSyncTimeChangeInfo : public TBackupFaceInfo {
 public:
  explicit TSyncTimeChangeInfo(std::string text) : Text(std::move(text)) {}
  std::string Text;

 protected:
  void Apply(TBackupViewModel& view) override { view.SetSyncTimeText(Text); }
};

// A whole-item pass has ended: "Back Up Now" is free again, unless a computer
// came online meanwhile, whose pass then starts.
class TBackupTvBackupStopInfo : public TBackupFaceInfo {
 protected:
  // Leaves the view untouched; it works only on BackupNowFlag and the model queue.
  void Apply(TBackupViewModel& view) override;
};

class TBackupItemSpaceRefresh : public TBackupFaceInfo {
 protected:
  // Carries no values: RefreshItemSpace is called with no arguments.
  void Apply(TBackupViewModel& view) override { view.RefreshItemSpace(); }
};

// --- progress panel ---

class TBackupPgRefreshInfo : public TBackupFaceInfo {
 public:
  TBackupPgRefreshInfo(std::int64_t completed_size, std::int64_t total_size)
      : CompletedSize(completed_size), TotalSize(total_size) {}
  std::int64_t CompletedSize;
  std::int64_t TotalSize;

 protected:
  // Passes both totals to PgRefresh and restarts the hide delay when PgRefresh returns true.
  void Apply(TBackupViewModel& view) override;
};

class TBackupPgAddCompletedInfo : public TBackupFaceInfo {
 public:
  explicit TBackupPgAddCompletedInfo(std::int64_t add_size) : AddSize(add_size) {}
  std::int64_t AddSize;

 protected:
  // Restarts the hide delay when PgAddCompleted returns true.
  void Apply(TBackupViewModel& view) override;
};

class TBackupPgRemoveCompletedInfo : public TBackupFaceInfo {
 public:
  explicit TBackupPgRemoveCompletedInfo(std::int64_t remove_size) : RemoveSize(remove_size) {}
  std::int64_t RemoveSize;

 protected:
  // Restarts the hide delay when PgRemoveCompleted returns true.
  void Apply(TBackupViewModel& view) override;
};

class TBackupPgShowInfo : public TBackupFaceInfo {
 protected:
  // Restarts the hide delay unconditionally, without asking the view.
  void Apply(TBackupViewModel& view) override;
};

// The progress panel's hide delay has passed.
class TBackupPgHideInfo : public TBackupFaceInfo {
 protected:
  void Apply(TBackupViewModel& view) override { view.PgHide(); }
};

// --- status board ---

class TPlBackupBoardShow : public TBackupFaceInfo {
 public:
  explicit TPlBackupBoardShow(std::string show_str) : ShowStr(std::move(show_str)) {}
  std::string ShowStr;

 protected:
  // Shows ShowStr and hands any lingering text the view returns to the board invisible thread.
  void Apply(TBackupViewModel& view) override;
};

// The board's linger delay has passed: hide it if it still shows `Remembered`.
class TPlBackupBoardHideInfo : public TBackupFaceInfo {
 public:
  explicit TPlBackupBoardHideInfo(std::string remembered) : Remembered(std::move(remembered)) {}
  // Comparing this text keeps an older delay from hiding a newer board text that was posted while
  // it ran.
  std::string Remembered;

 protected:
  void Apply(TBackupViewModel& view) override { view.BoardHide(Remembered); }
};

// The first item arrived: the backup commands and the scheduled backup start.
void BackupItemFirstHandle(TBackupViewModel& view);
// The last item went: the reverse, and the panels hide.
void BackupItemEmptyHandle(TBackupViewModel& view);

}  // namespace hw
