// The control entry points of network backup (MyBackupFileControl): what the
// desktop shell and the control interface call to add, remove and change
// backup items, show their views and start passes. Each checks its input and
// answers with a clear message instead of doing something unexpected, then
// runs the matching handle. Thread-safe (the handles only post).
#pragma once

#include <optional>
#include <string>

namespace hw {

struct TBackupAddRequest {
  std::string FullPath;
  std::optional<int> CopyCount;  // default: the settings
  bool EncryptionGiven = false;  // default: the settings
  bool IsEncrypt = false;
  std::string Password;
  std::string PasswordHint;
};

struct TBackupControlResult {
  std::string Error;     // empty on success
  std::string PathType;  // of an added item
  bool Ok() const { return Error.empty(); }
};

class TMyBackupFileControl {
 public:
  static constexpr int kMinCopyCount = 1;
  static constexpr int kMaxCopyCount = 100;

  TBackupControlResult AddBackupPath(const std::string& full_path);
  TBackupControlResult AddBackupPath(const TBackupAddRequest& request);
  TBackupControlResult RemoveBackupPath(const std::string& full_path);
  TBackupControlResult ReSetBackupCopyCount(const std::string& full_path, int copy_count);
  // As a scan finding the item on disk, or missing.
  TBackupControlResult EnableBackupPath(const std::string& full_path);
  TBackupControlResult DisableBackupPath(const std::string& full_path);

  // The views the user waits for go to the front of the model's queue.
  void ShowBackupFileStatus(const std::string& folder_path);
  void ShowBackupFileDetail(const std::string& file_path);
  void ShowBackupProperties();
  void ShowPcBackupPriority();

  // "Back Up Now": refused while a pass runs or without items.
  TBackupControlResult BackupNowClick();
  void PcOnlineBackup();
  void SyncTimeBackup();
  // Another computer came online: its pass starts now, or after the one running.
  // Needs no control object, so message threads may call it until network
  // backup itself is freed.
  static void PcOnlineNotice(const std::string& pc_id);
};

// The process's control; set by the core while it exists.
inline TMyBackupFileControl* MyBackupFileControl = nullptr;

}  // namespace hw
