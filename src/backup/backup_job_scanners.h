// The destination pass: for each file of an item (or below one path) with
// fewer copies than the item's copy count, choose the computers that receive
// the missing copies, queue them, and tell each computer what to expect. A
// whole-item pass also adds up, per holder, the space of the item's complete
// copies and flags the item when computers are too few. Folders are walked
// level by level on snapshots, so the model's lock is held only per level.
// Each scanner belongs to the one pass that runs it; not thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backup/backup_pc_space.h"
#include "core/file_tree/temp_backup_info.h"
#include "core/util/date_time.h"

namespace hw {

class TMyBackupFileInfo;
class TMyNetPcInfo;
class TMsgBase;

// What a pass reads and where it sends; Current() takes the process's own.
struct TBackupJobScanEnv {
  TMyBackupFileInfo* Model = nullptr;
  TMyNetPcInfo* Registry = nullptr;  // null: no candidates
  TPcSpaceRules Rules;
  std::function<bool()> IsRun;  // null: the pass always goes on
  std::function<void(const std::string& pc_id, const TMsgBase& message)> SendMsg;  // null: not sent

  static TBackupJobScanEnv Current();
};

// The counters and the step check shared by the scanners of one pass.
class TBackupJobScanContext {
 public:
  static constexpr int kScanBatch = 10;

  TBackupJobScanContext(TBackupJobScanEnv env, bool show_analyzing)
      : Env(std::move(env)), ShowAnalyzing(show_analyzing) {}

  // Before each file and folder: counts it, gives way now and then, updates
  // the board's count, and says whether the pass may go on. Once no, stays no.
  bool Step();
  bool Stopped() const { return stopped_; }

  TBackupJobScanEnv Env;
  const bool ShowAnalyzing;  // a whole-item pass shows its count on the board
  int ScanCount = 0;
  std::int64_t TotalFileCount = 0;

 private:
  bool stopped_ = false;
};

struct TTempBackupPathOwnerInfo {
  std::string PcID;
  std::int64_t OwnerSpace = 0;
  std::int32_t OwnerFileCount = 0;
};
using TTempBackupPathOwnerHash = std::map<std::string, TTempBackupPathOwnerInfo>;

// One pass over a path: candidates, walk, reservations written back. Nothing
// happens for a path whose item is missing or not "Normal".
class TBackupPathJobScanner {
 public:
  TBackupPathJobScanner(std::string full_path, TBackupJobScanContext& context)
      : FullPath(std::move(full_path)), Context(context) {}
  virtual ~TBackupPathJobScanner() = default;
  virtual void Update();

  std::string FullPath;
  int CopyCount = 0;
  TTempPcSpaceList TempPcSpaceList;

 protected:
  virtual void Walk() = 0;
  TBackupJobScanContext& Context;
};

// The whole item; then its owner totals and its not-enough flag, even when
// the item is not "Normal" (it then has no owners and no flag). A pass cut
// short at shutdown leaves the totals it could not finish as they were.
class TRootPathJobScanner : public TBackupPathJobScanner {
 public:
  using TBackupPathJobScanner::TBackupPathJobScanner;
  void Update() override;

  bool IsNotEnouthPc = false;
  TTempBackupPathOwnerHash BackupPathOwnerHash;

 protected:
  void Walk() override;
};

// One path below an item: a file of the model, else a folder.
class TChildPathJobScanner : public TBackupPathJobScanner {
 public:
  using TBackupPathJobScanner::TBackupPathJobScanner;

 protected:
  void Walk() override;
};

// The choice for one file: resume notices for its interrupted copies, then
// one new copy per missing one, on the first candidates that can take it.
class TBackupJobScanner {
 public:
  TBackupJobScanner(std::string full_path, int copy_count, TTempPcSpaceList& list, TBackupJobScanContext& context)
      : FullPath(std::move(full_path)), CopyCount(copy_count), TempPcSpaceList(list), Context(context) {}
  virtual ~TBackupJobScanner() = default;

  // `file_path` is the file's full path; `file` its snapshot with copies.
  void ScanFile(const std::string& file_path, const TTempBackupFileInfo& file);

  std::string FullPath;
  int CopyCount;
  TTempPcSpaceList& TempPcSpaceList;
  bool IsNotEnoughPc = false;

 protected:
  TBackupJobScanContext& Context;
};

// One folder's files, then each subfolder with a scanner of the same kind.
class TBackupFolderJobScanner : public TBackupJobScanner {
 public:
  using TBackupJobScanner::TBackupJobScanner;
  void Update();

 protected:
  virtual void CountFile(const TTempBackupFileInfo& file) { static_cast<void>(file); }
  virtual std::unique_ptr<TBackupFolderJobScanner> ChildScanner(std::string path) = 0;
  virtual void TakeBack(const TBackupFolderJobScanner& child) { static_cast<void>(child); }
  virtual void FolderDone() {}
};

// A folder of a whole-item pass: also the complete copies per holder, and the
// completed bytes below the folder for the tree.
class TBackupRootFolderJobScanner : public TBackupFolderJobScanner {
 public:
  TBackupRootFolderJobScanner(std::string full_path, int copy_count, TTempPcSpaceList& list,
                              TBackupJobScanContext& context, TTempBackupPathOwnerHash& owners)
      : TBackupFolderJobScanner(std::move(full_path), copy_count, list, context), BackupPathOwnerHash(owners) {}

  TTempBackupPathOwnerHash& BackupPathOwnerHash;
  std::int64_t CompletedSpace = 0;

 protected:
  void CountFile(const TTempBackupFileInfo& file) override;
  std::unique_ptr<TBackupFolderJobScanner> ChildScanner(std::string path) override;
  void TakeBack(const TBackupFolderJobScanner& child) override;
  void FolderDone() override;
};

class TBackupChildFolderJobFolderScanner : public TBackupFolderJobScanner {
 public:
  using TBackupFolderJobScanner::TBackupFolderJobScanner;

 protected:
  std::unique_ptr<TBackupFolderJobScanner> ChildScanner(std::string path) override;
};

class TBackupFileJobScanner : public TBackupJobScanner {
 public:
  using TBackupJobScanner::TBackupJobScanner;
  void Update();
};

// One new copy of one file on one computer: the copy "Pending" in the model,
// the notice to that computer, and the upload job.
class TBackupJobAdd {
 public:
  TBackupJobAdd(std::string pc_id, std::string file_path, std::int64_t file_size, DateTime file_time)
      : PcID(std::move(pc_id)), FilePath(std::move(file_path)), FileSize(file_size), FileTime(file_time) {}
  void Update(const TBackupJobScanEnv& env);

  std::string PcID;
  std::string FilePath;
  std::string PcName;
  std::int64_t FileSize;
  DateTime FileTime;
};

}  // namespace hw
