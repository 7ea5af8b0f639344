// Commands of the backup model that read it for the views: the file list of
// a folder, one list row, a file's detail, the properties dialog, progress,
// the not-enough notice and the computers holding this computer's copies.
// They run on the model's queue and post what they read. Not thread-safe on
// their own.
#pragma once

#include <string>

#include "backup/my_backup_file_info.h"

namespace hw {

class TBackupFileReadLvInfo : public TBackupChangeInfo {
 public:
  explicit TBackupFileReadLvInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;  // the folder (or "File" item) to list
};

class TBackupCopyLvFaceReadInfo : public TBackupChangeInfo {
 public:
  explicit TBackupCopyLvFaceReadInfo(std::string file_path) : FilePath(std::move(file_path)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FilePath;
};

class TBackupFileReadDetailInfo : public TBackupChangeInfo {
 public:
  explicit TBackupFileReadDetailInfo(std::string full_path) : FullPath(std::move(full_path)) {}
  void UpdateBackup(TMyBackupFileInfo& model) override;
  std::string FullPath;
};

class TBackupPathReadPropertiesInfo : public TBackupChangeInfo {
 public:
  void UpdateBackup(TMyBackupFileInfo& model) override;
};

// Total: every item's FolderSpace × CopyCount; completed: its owners' space,
// capped at that.
class TBackupPathReadProgressInfo : public TBackupChangeInfo {
 public:
  void UpdateBackup(TMyBackupFileInfo& model) override;
};

class TBackupPathReadIsNotEnoughPcInfo : public TBackupChangeInfo {
 public:
  void UpdateBackup(TMyBackupFileInfo& model) override;
};

class TBackupPathRefreshMyCloudPcInfo : public TBackupChangeInfo {
 public:
  void UpdateBackup(TMyBackupFileInfo& model) override;
};

}  // namespace hw
