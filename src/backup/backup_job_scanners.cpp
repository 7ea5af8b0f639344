/*
 * Carries out the destination pass. A path scanner reads the candidate computers and their free
 * space from the registry, reads the item's copy count, and walks the files below the path. Each
 * file goes through ScanFile, which reduces the list's free space and hands each new copy to
 * TBackupJobAdd. The reduced space is then written back to the registry. The shared context's Step
 * runs before every file and folder, and once it says stop every walk returns early. Root-folder
 * scanners also total the complete copies per holder, and TRootPathJobScanner posts these to the
 * model.
 */
#include "backup/backup_job_scanners.h"

#include <algorithm>
#include <memory>
#include <set>
#include <thread>

#include "backup/backup_area_hooks.h"
#include "backup/backup_board_info.h"
#include "backup/backup_change_infos.h"
#include "backup/backup_face_infos.h"
#include "backup/backup_handles.h"
#include "backup/backup_job_scan_info.h"
#include "backup/backup_path_text.h"
#include "backup/backup_posts.h"
#include "backup/backup_snapshot_reads.h"
#include "backup/backup_view_read_infos.h"
#include "backup/backup_words.h"
#include "backup/my_backup_file_info.h"
#include "core/util/path_text.h"
#include "net/msg/msgs_pc_add_pend.h"
#include "net/registry/my_net_pc_info.h"
#include "net/route/my_client.h"

namespace hw {

namespace {

constexpr const char* kAnalyzing = "Analyzing";

}  // namespace

// --- environment and step check ---

TBackupJobScanEnv TBackupJobScanEnv::Current() {
  TBackupJobScanEnv env;
  env.Model = MyBackupFileInfo;
  env.Registry = MyNetPcInfo;
  env.Rules = TPcSpaceRules::Current();
  // With no global queue installed, this check never stops a pass.
  env.IsRun = [] { return MyBackupJobScanInfo == nullptr || MyBackupJobScanInfo->IsRun(); };
  env.SendMsg = [](const std::string& pc_id, const TMsgBase& message) {
    if (MyClient != nullptr) MyClient->SendMsgToPc(pc_id, message);
  };
  return env;
}

bool TBackupJobScanContext::Step() {
  if (stopped_) return false;
  ++TotalFileCount;
  // With kScanBatch 10, steps 10, 20, 30 and so on reset ScanCount and post TotalFileCount 10, 20,
  // 30 to the board.
  if (++ScanCount >= kScanBatch) {
    ScanCount = 0;
    // Give way rather than sleep: a sleep per batch would cap a large item's pass.
    std::this_thread::yield();
    if (ShowAnalyzing) BackupPost::Board(std::make_unique<TBackupItemStatusFileCountInfo>(kAnalyzing, TotalFileCount));
  }
  // The step that finds the stop has already been counted. It returns false, and every later call
  // returns false before counting anything.
  if (Env.IsRun && !Env.IsRun()) stopped_ = true;
  return !stopped_;
}

// --- passes ---

void TBackupPathJobScanner::Update() {
  TMyBackupFileInfo* model = Context.Env.Model;
  // A missing model or a path that is not backed up does nothing, so no reservation is written
  // back.
  if (model == nullptr || !model->ReadIsBackup(FullPath)) return;
  if (Context.Env.Registry != nullptr) {
    // Without a registry the list stays empty: ScanFile finds no candidate, and any file short of
    // copies sets the not-enough flag.
    TempPcSpaceList = TFindTempPcSpace::get(*Context.Env.Registry, Context.Env.Rules);
  }
  CopyCount = model->ReadCopyCount(FullPath);
  Walk();
  // Assignments made before a stop are queued jobs: their space stays reserved.
  if (Context.Env.Registry != nullptr) TResetPcSpace::set(*Context.Env.Registry, TempPcSpaceList);
}

void TRootPathJobScanner::Update() {
  TBackupPathJobScanner::Update();
  // A partial table would wipe owners the walk had not reached yet.
  if (Context.Stopped()) return;
  // The owner table is cleared and rebuilt only from this finished pass.
  BackupPost::Model(std::make_unique<TBackupPathCopyOwnerClearInfo>(FullPath));
  for (const auto& [pc_id, owner] : BackupPathOwnerHash) {
    BackupPost::Model(
        std::make_unique<TBackupPathCopyOwnerAddInfo>(FullPath, pc_id, owner.OwnerSpace, owner.OwnerFileCount));
  }
  BackupPost::Model(std::make_unique<TBackupPathRefreshMyCloudPcInfo>());
  BackupPost::Model(std::make_unique<TBackupPathIsNotEnoughPcInfo>(FullPath, IsNotEnouthPc));
  BackupPost::Model(std::make_unique<TBackupPathReadIsNotEnoughPcInfo>());
}

void TRootPathJobScanner::Walk() {
  TBackupRootFolderJobScanner scanner(FullPath, CopyCount, TempPcSpaceList, Context, BackupPathOwnerHash);
  scanner.Update();
  IsNotEnouthPc = scanner.IsNotEnoughPc;
}

void TChildPathJobScanner::Walk() {
  if (Context.Env.Model->ReadIsExistFile(FullPath)) {
    TBackupFileJobScanner(FullPath, CopyCount, TempPcSpaceList, Context).Update();
  } else {
    TBackupChildFolderJobFolderScanner(FullPath, CopyCount, TempPcSpaceList, Context).Update();
  }
}

// --- the choice for one file ---

void TBackupJobScanner::ScanFile(const std::string& file_path, const TTempBackupFileInfo& file) {
  TMyNetPcInfo* registry = Context.Env.Registry;
  for (const auto& [holder, copy] : file.TempCopyHash) {
    // An interrupted copy whose holder is online again is resumed through the hooks, before any
    // new copies are chosen.
    if (copy->Status == CopyStatusWord::Offline && registry != nullptr && registry->ReadPcOnline(holder)) {
      BackupHooks().TransferJobOnline(holder);
    }
  }

  // Existing copies count whatever their status. With CopyCount 3 and two copies, need is 1.
  const int need = CopyCount - static_cast<int>(file.TempCopyHash.Count());
  if (need <= 0) return;
  // A negative size counts as 0.
  const std::int64_t size = std::max<std::int64_t>(0, file.FileSize);
  // Sorted again for every file, because earlier files of the pass have reduced the free space.
  TempPcSpaceList.SortSpace();
  std::set<std::string> chosen;
  bool warning = false;
  for (int turn = 0; turn < need; ++turn) {
    for (TTempPcSpace& candidate : TempPcSpaceList.Items) {
      // Each turn scans the sorted list from the start and skips holders already on the file and
      // computers chosen in an earlier turn.
      if (file.TempCopyHash.Contains(candidate.PcID) || chosen.count(candidate.PcID) != 0) continue;
      if (candidate.getIsWhiteList() && (candidate.AvailableSpace < size || !candidate.IsOnline)) {
        // A computer the user insists on takes its slot even when it cannot
        // take the file now, so the item shows it is short.
        chosen.insert(candidate.PcID);
        warning = true;
        break;
      }
      // Example: need 2, file size 60, whitelisted online A with 100 free, B with 50 free. Turn 1
      // gives A a job and leaves it 40. In turn 2, A is skipped as chosen and B as too small, so
      // chosen is 1, which is less than 2, and the flag is set.
      if (candidate.AvailableSpace < size) continue;
      chosen.insert(candidate.PcID);
      candidate.AvailableSpace -= size;
      TBackupJobAdd(candidate.PcID, file_path, size, file.LastWriteTime).Update(Context.Env);
      break;
    }
  }
  if (warning || static_cast<int>(chosen.size()) < need) IsNotEnoughPc = true;
}

// --- walks ---

void TBackupFolderJobScanner::Update() {
  if (Context.Env.Model == nullptr) return;
  // Reads a snapshot of this one level; a missing folder yields nothing.
  const auto snapshot = TFindTempBackupFolderInfo::get(*Context.Env.Model, FullPath);
  if (!snapshot) return;
  const char separator = MyFilePath::getSeparator(FullPath);
  for (const auto& [name, file] : snapshot->TempBackupFileHash) {
    if (!Context.Step()) return;
    // The one file of a "File" item goes by the item's own path.
    const std::string path = snapshot->IsRootItem() ? FullPath : BackupPathText::Join(FullPath, name, separator);
    ScanFile(path, *file);
    CountFile(*file);
  }
  for (const auto& [name, folder] : snapshot->TempBackupFolderHash) {
    if (!Context.Step()) return;
    std::unique_ptr<TBackupFolderJobScanner> child = ChildScanner(BackupPathText::Join(FullPath, name, separator));
    child->Update();
    // A shortage anywhere below rises to this folder's flag.
    IsNotEnoughPc = IsNotEnoughPc || child->IsNotEnoughPc;
    TakeBack(*child);
    // A stop inside the child returns before FolderDone, so partial completed space is never
    // posted.
    if (Context.Stopped()) return;
  }
  FolderDone();
}

void TBackupRootFolderJobScanner::CountFile(const TTempBackupFileInfo& file) {
  const std::int64_t size = std::max<std::int64_t>(0, file.FileSize);
  for (const auto& [holder, copy] : file.TempCopyHash) {
    // Only "Loaded" copies count. A 10-byte file with two loaded copies adds 20 to CompletedSpace.
    if (copy->Status != CopyStatusWord::Loaded) continue;
    CompletedSpace += size;
    // The holder's entry is created the first time that holder is seen.
    TTempBackupPathOwnerInfo& owner = BackupPathOwnerHash[holder];
    owner.PcID = holder;
    owner.OwnerSpace += size;
    owner.OwnerFileCount += 1;
  }
}

std::unique_ptr<TBackupFolderJobScanner> TBackupRootFolderJobScanner::ChildScanner(std::string path) {
  return std::make_unique<TBackupRootFolderJobScanner>(std::move(path), CopyCount, TempPcSpaceList, Context,
                                                       BackupPathOwnerHash);
}

void TBackupRootFolderJobScanner::TakeBack(const TBackupFolderJobScanner& child) {
  // This class's ChildScanner only makes TBackupRootFolderJobScanner, which is what the downcast
  // depends on.
  CompletedSpace += static_cast<const TBackupRootFolderJobScanner&>(child).CompletedSpace;
}

void TBackupRootFolderJobScanner::FolderDone() {
  BackupPost::Face(std::make_unique<TBackupTvSetCompletedSpaceInfo>(FullPath, CompletedSpace));
}

std::unique_ptr<TBackupFolderJobScanner> TBackupChildFolderJobFolderScanner::ChildScanner(std::string path) {
  return std::make_unique<TBackupChildFolderJobFolderScanner>(std::move(path), CopyCount, TempPcSpaceList, Context);
}

void TBackupFileJobScanner::Update() {
  if (Context.Env.Model == nullptr) return;
  const auto file = TFindTempBackupFileInfo::get(*Context.Env.Model, FullPath);
  // A file missing from the model is neither counted nor scanned.
  if (file && Context.Step()) ScanFile(FullPath, *file);
}

// --- one new copy ---

void TBackupJobAdd::Update(const TBackupJobScanEnv& env) {
  // Without a registry the computer's ID stands as its name.
  PcName = env.Registry != nullptr ? env.Registry->ReadPcName(PcID) : PcID;
  TBackupCopyAddHandle(FilePath, PcID, TCopyStatus::Pending).Update();
  if (env.SendMsg) {
    TPcAddDownPendBackupFileMsg message;
    message.iPcID = env.Rules.OwnPcID;
    message.iPosition = 0;
    message.iFileSize = FileSize;
    message.iUpFilePath = FilePath;
    env.SendMsg(PcID, message);
  }
  // The upload job is queued whether or not a notice could be sent.
  BackupHooks().QueueBackupUpload({PcID, PcName, FilePath, FileSize, FileTime});
}

}  // namespace hw
