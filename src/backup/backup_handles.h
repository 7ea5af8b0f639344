// The handles of network backup: one change carried out in the model, the
// state file and the views at once, by posting commands in a fixed order. The
// caller creates a handle, runs Update on its own thread and frees it; a
// handle never waits for the model. Not thread-safe on their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "backup/backup_words.h"
#include "core/util/date_time.h"

namespace hw {

// --- items ---

class TBackupPathChangeHandle {
 public:
  explicit TBackupPathChangeHandle(std::string full_path) : FullPath(std::move(full_path)) {}
  virtual ~TBackupPathChangeHandle() = default;
  virtual void Update() = 0;

  std::string FullPath;
};

class TBackupPathBaseAddHandle : public TBackupPathChangeHandle {
 public:
  using TBackupPathChangeHandle::TBackupPathChangeHandle;
  void Update() override;

  std::string PathType;
  bool IsEncrypt = false;
  std::string Password;
  std::string PasswordHint;
  int CopyCount = 0;

 protected:
  virtual void ModelStep();
  virtual void ViewStep();
};

// The user adds a path: its type from the disk, encryption and copy count
// from the settings unless given. Does nothing for a path that is neither a
// drive, a folder nor a file (PathType stays empty).
class TBackupPathAddHandle : public TBackupPathBaseAddHandle {
 public:
  using TBackupPathBaseAddHandle::TBackupPathBaseAddHandle;
  void Update() override;

  std::optional<int> GivenCopyCount;
  bool EncryptionGiven = false;  // IsEncrypt, Password and PasswordHint are set by the caller
};

// An item read back from the state file: no XML, no scan.
class TBackupPathReadHandle : public TBackupPathBaseAddHandle {
 public:
  using TBackupPathBaseAddHandle::TBackupPathBaseAddHandle;

  std::int64_t FolderSpace = 0;
  std::int32_t FileCount = 0;

 protected:
  void ModelStep() override;
  void ViewStep() override;
};

class TBackupPathRemoveHandle : public TBackupPathChangeHandle {
 public:
  using TBackupPathChangeHandle::TBackupPathChangeHandle;
  void Update() override;
};

class TBackupPathSetCopyCount : public TBackupPathChangeHandle {
 public:
  TBackupPathSetCopyCount(std::string full_path, int copy_count)
      : TBackupPathChangeHandle(std::move(full_path)), CopyCount(copy_count) {}
  void Update() override;
  int CopyCount;
};

// A scan found the item missing or on disk. Posted as commands so they keep
// their place among the scan's other findings.
class TBackupPathDisableHandle : public TBackupPathChangeHandle {
 public:
  using TBackupPathChangeHandle::TBackupPathChangeHandle;
  void Update() override;
};

class TBackupPathEnableHandle : public TBackupPathChangeHandle {
 public:
  using TBackupPathChangeHandle::TBackupPathChangeHandle;
  void Update() override;
};

// --- files ---

// A file or folder known to exist (start-up load): model and views only.
class TBackupFileReadHandle {
 public:
  TBackupFileReadHandle(std::string full_path, bool is_folder, std::int64_t file_size, DateTime file_time)
      : FullPath(std::move(full_path)), IsFolder(is_folder), FileSize(file_size), FileTime(file_time) {}
  virtual ~TBackupFileReadHandle() = default;
  virtual void Update();

  std::string FullPath;
  bool IsFolder;
  std::int64_t FileSize;
  DateTime FileTime;
};

// A scan found a new or changed file or folder: also written to the state
// file. A file in use is left for a later scan.
class TBackupFileAddHandle : public TBackupFileReadHandle {
 public:
  using TBackupFileReadHandle::TBackupFileReadHandle;
  void Update() override;

  std::function<bool(const std::string&)> IsInUse;  // default: the platform's test
  bool SkipInUseTest = false;                        // the caller has just tested it
};

// A file or folder disappeared (or changed): size and count from the model.
class TBackupFileRemoveHandle {
 public:
  explicit TBackupFileRemoveHandle(std::string full_path) : FullPath(std::move(full_path)) {}
  void Update();

  std::string FullPath;
  std::int64_t FileSize = 0;
  std::int32_t FileCount = 0;
  // Tell holders to delete their copies; a changed file's copies are replaced instead.
  bool NotifyHolders = true;
};

// --- copies ---

class TBackupCopyChangeHandle {
 public:
  TBackupCopyChangeHandle(std::string file_path, std::string pc_id)
      : FilePath(std::move(file_path)), PcID(std::move(pc_id)) {}
  virtual ~TBackupCopyChangeHandle() = default;
  virtual void Update() = 0;

  std::string FilePath;
  std::string PcID;

 protected:
  // The file list shows the file: have its row read again.
  void RefreshListRow() const;
};

// Model only; nothing is written to the state file.
class TBackupCopyAddHandle : public TBackupCopyChangeHandle {
 public:
  TBackupCopyAddHandle(std::string file_path, std::string pc_id, TCopyStatus copy_status)
      : TBackupCopyChangeHandle(std::move(file_path), std::move(pc_id)), CopyStatus(copy_status) {}
  void Update() override;
  TCopyStatus CopyStatus;
};

class TBackupCopyRemoveHandle : public TBackupCopyChangeHandle {
 public:
  using TBackupCopyChangeHandle::TBackupCopyChangeHandle;
  void Update() override;
};

// A complete copy read back from the state file.
class TBackupCopyLoadedReadHandle {
 public:
  TBackupCopyLoadedReadHandle(std::string file_path, std::string pc_id, std::int64_t file_size)
      : FilePath(std::move(file_path)), PcID(std::move(pc_id)), FileSize(file_size) {}
  virtual ~TBackupCopyLoadedReadHandle() = default;
  void Update();

  std::string FilePath;
  std::string PcID;
  std::int64_t FileSize;

 protected:
  virtual void CopyStep();
};

// An upload has just completed.
class TBackupCopyLoadedAddHandle : public TBackupCopyLoadedReadHandle {
 public:
  using TBackupCopyLoadedReadHandle::TBackupCopyLoadedReadHandle;
  void Update();

 protected:
  void CopyStep() override;
};

// A complete copy is gone; the size taken off is the one the model recorded
// for the file, not what the disk says now.
class TBackupCopyLoadedRemoveHandle {
 public:
  TBackupCopyLoadedRemoveHandle(std::string file_path, std::string pc_id)
      : FilePath(std::move(file_path)), PcID(std::move(pc_id)) {}
  void Update();

  std::string FilePath;
  std::string PcID;
  std::int64_t FileSize = 0;
};

}  // namespace hw
