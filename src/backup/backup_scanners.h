// Source scanning: compares the disk with the mirror tree and reports every
// difference through the handles (new, changed, gone). A folder level is
// compared against a snapshot taken under the model's lock, so the disk is
// read without holding it. A listing that did not finish cleanly reports
// nothing for that folder: an unreadable folder is not an empty one.
// Each scanner belongs to the one scan that runs it; not thread-safe.
#pragma once

#include <cstdint>
#include <string>

#include "backup/backup_scan_disk.h"
#include "core/util/date_time.h"

namespace hw {

class TMyBackupFileInfo;
class TMyBackupFileScanInfo;

// What the scanners of one request share: the model, the disk, the counters
// and the step check.
class TBackupScanContext {
 public:
  // Entries between two yields (and board counts).
  static constexpr int kScanBatch = 10;

  TBackupScanContext(const TMyBackupFileInfo& model, const TBackupScanDisk& disk, const TMyBackupFileScanInfo* queue,
                     std::uint64_t request_id, std::string scan_path)
      : Model(model), Disk(disk), Queue(queue), RequestID(request_id), ScanPath(std::move(scan_path)) {}

  // Runs before each entry: counts it, gives way now and then, and says
  // whether the scan may go on (its request is still current). Once it says
  // no, it stays no.
  bool Step();
  bool Stopped() const { return stopped_; }

  const TMyBackupFileInfo& Model;
  const TBackupScanDisk& Disk;
  const TMyBackupFileScanInfo* Queue;  // null: the scan always goes on
  const std::uint64_t RequestID;
  const std::string ScanPath;
  int ScanCount = 0;
  std::int64_t TotalFileCount = 0;

 private:
  bool stopped_ = false;
};

class TBackupPathScanner {
 public:
  TBackupPathScanner(std::string full_path, TBackupScanContext& context)
      : FullPath(std::move(full_path)), Context(context) {}
  virtual ~TBackupPathScanner() = default;
  // Dispatches on what is on disk: a file, a folder, or nothing.
  virtual void Update() = 0;

 protected:
  std::string FullPath;
  TBackupScanContext& Context;
};

// A whole item: enables or disables it and reports its space.
class TRootPathScanner : public TBackupPathScanner {
 public:
  using TBackupPathScanner::TBackupPathScanner;
  void Update() override;

  std::int64_t PathSpace = 0;
  std::int32_t PathFileCount = 0;

 private:
  void ReportItemSpace();
};

// A path below an item (a watcher's notice).
class TChildPathScanner : public TBackupPathScanner {
 public:
  using TBackupPathScanner::TBackupPathScanner;
  void Update() override;

 private:
  // The parent lists cleanly and the name is not (or no longer) a file or folder in it.
  bool IsSurelyGone() const;
};

class TFileScannerBase {
 public:
  TFileScannerBase(std::string full_path, TBackupScanContext& context)
      : FullPath(std::move(full_path)), Context(context) {}
  virtual ~TFileScannerBase() = default;
  virtual void Update() = 0;

  std::string FullPath;
  std::int32_t FileCount = 0;
  std::int64_t FolderSpace = 0;

 protected:
  TBackupScanContext& Context;
};

// One folder level, then each subfolder with a scanner of its own.
class TFolderScanner : public TFileScannerBase {
 public:
  using TFileScannerBase::TFileScannerBase;
  void Update() override;
};

class TFileScanner : public TFileScannerBase {
 public:
  using TFileScannerBase::TFileScannerBase;
  void Update() override;

  std::int64_t OldFileSize = 0;
  DateTime OldFileTime{};
  std::int64_t NewFileSize = 0;
};

// The file of a "File" item: also reports the item root's space.
class TRootFileScanner : public TFileScanner {
 public:
  using TFileScanner::TFileScanner;
  void Update() override;
};

namespace BackupScanReport {
// A file or folder the model does not know (an in-use file waits for a later scan).
void New(TBackupScanContext& context, const std::string& path, bool is_folder, std::int64_t size, DateTime time);
// A file whose size or time differs. While it is in use nothing changes, so the
// old copies stay; otherwise the node is made new without telling the holders
// to delete what they keep: the new version replaces their copies.
void Changed(TBackupScanContext& context, const std::string& path, std::int64_t size, DateTime time);
// A file or folder gone from disk: holders are told to delete their copies.
void Gone(const std::string& path);
}  // namespace BackupScanReport

}  // namespace hw
