/*
 * Compares the disk with the model for one scan request. TRootPathScanner checks that an item is
 * still present and hands it to TRootFileScanner or TFolderScanner; TChildPathScanner does the
 * same for a path below an item. TFolderScanner takes a snapshot of one level, strikes out each
 * name it finds on disk, reports the names left over as gone, and recurses into subfolders,
 * summing their space. Every scanner of a request shares one TBackupScanContext, whose Step before
 * each entry ends the whole walk once the request is no longer current.
 */
#include "backup/backup_scanners.h"

#include <memory>
#include <thread>
#include <vector>

#include "backup/backup_board_info.h"
#include "backup/backup_change_infos.h"
#include "backup/backup_face_infos.h"
#include "backup/backup_handles.h"
#include "backup/backup_path_text.h"
#include "backup/backup_posts.h"
#include "backup/backup_scan_info.h"
#include "backup/backup_snapshot_reads.h"
#include "backup/backup_view_read_infos.h"
#include "backup/backup_xml.h"
#include "core/file_tree/folder_comparison.h"
#include "core/util/path_text.h"

namespace hw {

namespace {

constexpr const char* kRefreshing = "Refreshing";

char SeparatorOf(const std::string& path) { return MyFilePath::getSeparator(path); }

// The face takes the count before the size, the model the size before the count.
void ReportFolderSpace(const std::string& path, std::int32_t file_count, std::int64_t size) {
  BackupPost::Face(std::make_unique<TBackupTvSpaceInfo>(path, file_count, size));
  BackupPost::Model(std::make_unique<TBackupFolderSpaceInfo>(path, size, file_count));
}

}  // namespace

bool TBackupScanContext::Step() {
  // Sticky: a parent that checks Stopped() after a child returns sees the child's stop.
  if (stopped_) return false;
  ++TotalFileCount;
  if (++ScanCount >= kScanBatch) {
    ScanCount = 0;
    // Give way rather than sleep: a sleep per batch would cap a scan at a few
    // thousand entries a second.
    std::this_thread::yield();
    BackupPost::Board(std::make_unique<TBackupItemStatusFileCountInfo>(kRefreshing, TotalFileCount));
  }
  // Asked on every entry, not once a batch, so a deleted request stops the scan within one entry.
  if (Queue != nullptr && !Queue->CheckScanRequest(RequestID)) stopped_ = true;
  return !stopped_;
}

namespace BackupScanReport {

void New(TBackupScanContext& context, const std::string& path, bool is_folder, std::int64_t size, DateTime time) {
  TBackupFileAddHandle handle(path, is_folder, size, time);
  const TBackupScanDisk& disk = context.Disk;
  // The in-use test goes through the scan's disk, so a test disk decides it.
  handle.IsInUse = [&disk](const std::string& file) { return disk.IsFileInUse(file); };
  handle.Update();
}

void Changed(TBackupScanContext& context, const std::string& path, std::int64_t size, DateTime time) {
  // In use: the node and its copies stay unchanged, and a later scan compares again.
  if (context.Disk.IsFileInUse(path)) return;
  TBackupFileRemoveHandle removal(path);
  // Remove before add, since the add makes the node new; the in-use test was already done above.
  removal.NotifyHolders = false;
  removal.Update();
  TBackupFileAddHandle addition(path, false, size, time);
  addition.SkipInUseTest = true;
  addition.Update();
}

void Gone(const std::string& path) { TBackupFileRemoveHandle(path).Update(); }

}  // namespace BackupScanReport

// --- whole items ---

void TRootPathScanner::Update() {
  const auto path_type = Context.Model.ReadItemPathType(FullPath);
  if (!path_type) return;
  const auto entry = Context.Disk.StatPath(FullPath);
  const bool is_file_item = *path_type == BackupPathType::File;
  // The kind on disk must match the item's type: a folder where a File item was, or a file where a
  // folder item was, disables the item.
  const bool file_there = entry && entry->kind == platform::EntryKind::File && is_file_item;
  // A drive that is no longer mounted leaves an empty folder behind: that is a
  // missing item, not a deleted tree.
  const bool folder_there = entry && entry->kind == platform::EntryKind::Directory && !is_file_item &&
                            (*path_type != BackupPathType::Driver || Context.Disk.IsDriver(FullPath));
  if (file_there) {
    TBackupPathEnableHandle(FullPath).Update();
    TRootFileScanner scanner(FullPath, Context);
    scanner.Update();
    PathSpace = scanner.FolderSpace;
    PathFileCount = scanner.FileCount;
    ReportItemSpace();
  } else if (folder_there) {
    TBackupPathEnableHandle(FullPath).Update();
    TFolderScanner scanner(FullPath, Context);
    scanner.Update();
    // A stopped scan has partial totals, so the item's space is not reported.
    if (Context.Stopped()) return;
    PathSpace = scanner.FolderSpace;
    PathFileCount = scanner.FileCount;
    ReportItemSpace();
  } else {
    TBackupPathDisableHandle(FullPath).Update();
  }
}

void TRootPathScanner::ReportItemSpace() {
  BackupPost::Model(std::make_unique<TBackupPathFolderSpaceInfo>(FullPath, PathSpace, PathFileCount));
  BackupPost::Xml(std::make_unique<TBackupPathFolderSpaceXml>(FullPath, PathSpace, PathFileCount));
  BackupPost::Face(std::make_unique<TBackupItemSpaceRefresh>());
  BackupPost::Model(std::make_unique<TBackupPathRefreshMyCloudPcInfo>());
}

// --- paths below items ---

bool TChildPathScanner::IsSurelyGone() const {
  const std::string parent = MyString::CutLastFolder(FullPath);
  const std::string name = MyString::GetLastFolder(FullPath);
  std::vector<platform::DirEntry> entries;
  // At a root the parent equals the path; without a clean listing nothing is known, so nothing is
  // reported gone.
  if (parent == FullPath || !Context.Disk.ListDirectory(parent, entries)) return false;
  for (const platform::DirEntry& entry : entries) {
    // Still listed but a link, pipe or device: a scan never keeps those, so the path counts as
    // gone.
    if (entry.name == name) return !BackupFileScanUtil::IsScannedEntry(entry);
  }
  return true;
}

void TChildPathScanner::Update() {
  const auto entry = Context.Disk.StatPath(FullPath);
  if (entry && entry->kind == platform::EntryKind::File) {
    TFileScanner(FullPath, Context).Update();
  } else if (entry && entry->kind == platform::EntryKind::Directory) {
    if (!TFindTempBackupFolderInfo::get(Context.Model, FullPath)) {
      BackupScanReport::New(Context, FullPath, true, 0, entry->last_write);
    }
    TFolderScanner(FullPath, Context).Update();
  } else if (IsSurelyGone()) {
    BackupScanReport::Gone(FullPath);
  }
}

// --- folders and files ---

void TFolderScanner::Update() {
  // A copy: names are struck out as they are found, so the leftovers after the loop are the ones
  // gone from disk.
  TTempFolderInfo snapshot = TFindBackupTempFolderInfo::get(Context.Model, FullPath);
  std::vector<platform::DirEntry> entries;
  if (!Context.Disk.ListDirectory(FullPath, entries)) {
    // Unknown content: what the model holds stands, and nothing is reported.
    FolderSpace = snapshot.FileSize;
    FileCount = TBackupFileReadCountInfo::get(Context.Model, FullPath);
    return;
  }
  const char separator = SeparatorOf(FullPath);
  for (const platform::DirEntry& entry : entries) {
    if (!BackupFileScanUtil::IsScannedEntry(entry)) continue;
    if (!Context.Step()) return;
    const std::string path = BackupPathText::Join(FullPath, entry.name, separator);
    if (entry.kind == platform::EntryKind::Directory) {
      // A file that became a folder goes before the folder comes.
      if (snapshot.TempFileHash.Remove(entry.name)) BackupScanReport::Gone(path);
      if (!snapshot.TempFolderHash.Remove(entry.name)) {
        BackupScanReport::New(Context, path, true, 0, entry.last_write);
      }
      TFolderScanner child(path, Context);
      child.Update();
      FolderSpace += child.FolderSpace;
      FileCount += child.FileCount;
      // The child stopped: this level is left unfinished and its space unreported.
      if (Context.Stopped()) return;
    } else {
      // A folder that became a file is removed before the file is compared.
      if (snapshot.TempFolderHash.Remove(entry.name)) BackupScanReport::Gone(path);
      FolderSpace += entry.size;
      ++FileCount;
      // Take removes the node as it returns it, so a known file is not reported gone after the
      // loop.
      const auto known = snapshot.TempFileHash.Take(entry.name);
      if (!known) {
        BackupScanReport::New(Context, path, false, entry.size, entry.last_write);
      } else if (!FileMatchesSnapshot(entry, *known)) {
        BackupScanReport::Changed(Context, path, entry.size, entry.last_write);
      }
    }
  }
  for (const auto& [name, file] : snapshot.TempFileHash) {
    if (!Context.Step()) return;
    BackupScanReport::Gone(BackupPathText::Join(FullPath, name, separator));
  }
  for (const auto& [name, folder] : snapshot.TempFolderHash) {
    if (!Context.Step()) return;
    BackupScanReport::Gone(BackupPathText::Join(FullPath, name, separator));
  }
  // Reached only when every entry and every leftover was handled without a stop.
  ReportFolderSpace(FullPath, FileCount, FolderSpace);
}

void TFileScanner::Update() {
  const auto known = TFindTempBackupFileInfo::get(Context.Model, FullPath);
  const auto entry = Context.Disk.StatPath(FullPath);
  // Missing or not a file: FileCount stays 0 and nothing is reported.
  if (!entry || entry->kind != platform::EntryKind::File) return;
  NewFileSize = entry->size;
  FolderSpace = entry->size;
  FileCount = 1;
  if (!known) {
    BackupScanReport::New(Context, FullPath, false, entry->size, entry->last_write);
    return;
  }
  OldFileSize = known->FileSize;
  OldFileTime = known->LastWriteTime;
  if (!FileMatchesSnapshot(*entry, *known)) BackupScanReport::Changed(Context, FullPath, entry->size, entry->last_write);
}

void TRootFileScanner::Update() {
  TFileScanner::Update();
  // FileCount 0 means TFileScanner found no file, so no space is reported.
  if (FileCount == 0) return;
  ReportFolderSpace(FullPath, FileCount, FolderSpace);
  // A File item holds one file, so the board count is 1.
  BackupPost::Board(std::make_unique<TBackupItemStatusFileCountInfo>(kRefreshing, 1));
}

}  // namespace hw
