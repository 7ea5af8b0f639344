/*
 * Tests CompareWithSnapshot, which matches a folder listing read from disk against a stored
 * snapshot. It sorts each entry into new, changed, unchanged and removed files, and new, present
 * and removed folders. DiskFile and DiskFolder build disk entries; SnapFile and SnapshotOf build
 * snapshots, all at one base time unless a test shifts it. Matching goes by exact, case-sensitive
 * name and by kind: a symlink or other entry never matches a file, and a name that changes kind
 * counts as removed on one side and new on the other. The backup and cloud variants show that
 * match results carry the snapshot record with its extra data.
 */
#include "core/file_tree/folder_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hw {
namespace {

using platform::DirEntry;
using platform::EntryKind;

// A fixed base time shared by disk and snapshot entries, so each test sets the time gap exactly.
constexpr DateTime kBase{std::chrono::seconds{1'700'000'000}};

DirEntry DiskFile(std::string name, std::int64_t size, DateTime time = kBase) {
  return DirEntry{std::move(name), EntryKind::File, size, time};
}

DirEntry DiskFolder(std::string name) { return DirEntry{std::move(name), EntryKind::Directory, 0, kBase}; }

TTempFileInfo SnapFile(const std::string& name, std::int64_t size, DateTime time = kBase) {
  TTempFileInfo file;
  file.FileName = name;
  file.SetFileInfo(size, time);
  return file;
}

TTempFolderInfo SnapshotOf(const std::vector<TTempFileInfo>& files, const std::vector<std::string>& folders) {
  TTempFolderInfo snapshot;
  for (const auto& file : files) snapshot.TempFileHash.Put(file.FileName, file);
  for (const auto& name : folders) {
    TTempFolderInfo folder;
    folder.FileName = name;
    snapshot.TempFolderHash.Put(name, folder);
  }
  return snapshot;
}

// Reads names from three element shapes: match records holding a Disk entry, map pairs keyed by
// first, and plain entries with name. The names are sorted so checks ignore container order.
template <class Entries>
std::vector<std::string> NamesOf(const Entries& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) {
    // These requires-expressions are checked at compile time and pick the branch for each element
    // type.
    if constexpr (requires { entry.Disk; }) {
      names.push_back(entry.Disk.name);
    } else if constexpr (requires { entry.first; }) {
      names.push_back(entry.first);
    } else {
      names.push_back(entry.name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct TimeCase {
  const char* label;
  int seconds_apart;
  std::int64_t disk_size;
  bool unchanged;
};

TEST(FolderComparison, FileIsUnchangedOnlyWithExactSizeAndTimeWithinFiveSeconds) {
  const TimeCase cases[] = {
      {"same", 0, 100, true},
      {"4 s later", 4, 100, true},
      {"4 s earlier", -4, 100, true},
      {"5 s later", 5, 100, false},
      {"5 s earlier", -5, 100, false},
      {"one byte more", 0, 101, false},
      {"empty now", 0, 0, false},
  };
  // Each case compares one disk file f against a 100-byte snapshot file at kBase. For example, 4 s
  // later stays unchanged, while 5 s later or 101 bytes becomes changed, so the window is strictly
  // under five seconds either way. Size 0 differs from 100, so "empty now" is changed even at the
  // same time.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto result = CompareWithSnapshot({DiskFile("f", c.disk_size, kBase + std::chrono::seconds{c.seconds_apart})},
                                      SnapshotOf({SnapFile("f", 100)}, {}));
    EXPECT_EQ(result.UnchangedFiles.size(), c.unchanged ? 1u : 0u);
    EXPECT_EQ(result.ChangedFiles.size(), c.unchanged ? 0u : 1u);
    EXPECT_TRUE(result.NewFiles.empty());
    EXPECT_TRUE(result.RemovedFiles.Empty());
  }
}

TEST(FolderComparison, CaseOnlyRenameIsOneRemovedAndOneNew) {
  // The names differ only in case, so neither the file nor the folder matches. Each disk name is
  // new, and each snapshot name stays removed.
  auto result = CompareWithSnapshot({DiskFile("photo.jpg", 10), DiskFolder("docs")},
                                    SnapshotOf({SnapFile("Photo.JPG", 10)}, {"Docs"}));
  EXPECT_EQ(NamesOf(result.NewFiles), std::vector<std::string>{"photo.jpg"});
  EXPECT_EQ(NamesOf(result.RemovedFiles), std::vector<std::string>{"Photo.JPG"});
  EXPECT_EQ(NamesOf(result.NewFolders), std::vector<std::string>{"docs"});
  EXPECT_EQ(NamesOf(result.RemovedFolders), std::vector<std::string>{"Docs"});
  EXPECT_TRUE(result.UnchangedFiles.empty());
  EXPECT_TRUE(result.PresentFolders.empty());
}

TEST(FolderComparison, EmptySnapshotMakesEveryDiskEntryNewAndSkipsLinks) {
  // The Symlink and Other entries land in neither new list, so only a and b are new files and only
  // sub is a new folder.
  auto result = CompareWithSnapshot(
      {DiskFile("a", 1), DiskFile("b", 2), DiskFolder("sub"), DirEntry{"link", EntryKind::Symlink, 0, kBase},
       DirEntry{"fifo", EntryKind::Other, 0, kBase}},
      TTempFolderInfo{});
  EXPECT_EQ(NamesOf(result.NewFiles), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(NamesOf(result.NewFolders), std::vector<std::string>{"sub"});
  EXPECT_TRUE(result.RemovedFiles.Empty());
  EXPECT_TRUE(result.RemovedFolders.Empty());
}

TEST(FolderComparison, EntriesMissingFromDiskAreLeftAsRemoved) {
  // Snapshot entries not found on disk stay in RemovedFiles and RemovedFolders, which keep the
  // snapshot record, so gone2 still reports size 2.
  auto result = CompareWithSnapshot({DiskFile("keep", 5), DiskFolder("stay")},
                                    SnapshotOf({SnapFile("keep", 5), SnapFile("gone1", 1), SnapFile("gone2", 2)},
                                               {"stay", "vanished"}));
  EXPECT_EQ(NamesOf(result.UnchangedFiles), std::vector<std::string>{"keep"});
  EXPECT_EQ(NamesOf(result.PresentFolders), std::vector<std::string>{"stay"});
  EXPECT_EQ(NamesOf(result.RemovedFiles), (std::vector<std::string>{"gone1", "gone2"}));
  EXPECT_EQ(NamesOf(result.RemovedFolders), std::vector<std::string>{"vanished"});
  EXPECT_EQ(result.RemovedFiles.Find("gone2")->FileSize, 2);
}

TEST(FolderComparison, LinkDoesNotStandInForASnapshotEntry) {
  // A file replaced by a link of the same name is gone as far as the model goes.
  auto result = CompareWithSnapshot({DirEntry{"f", EntryKind::Symlink, 100, kBase}},
                                    SnapshotOf({SnapFile("f", 100)}, {}));
  EXPECT_TRUE(result.UnchangedFiles.empty());
  EXPECT_EQ(NamesOf(result.RemovedFiles), std::vector<std::string>{"f"});
}

TEST(FolderComparison, FileTurnedFolderIsRemovedFileAndNewFolder) {
  // One name, two kinds: the snapshot file x is removed and the disk folder x is new.
  auto result = CompareWithSnapshot({DiskFolder("x")}, SnapshotOf({SnapFile("x", 3)}, {}));
  EXPECT_EQ(NamesOf(result.NewFolders), std::vector<std::string>{"x"});
  EXPECT_EQ(NamesOf(result.RemovedFiles), std::vector<std::string>{"x"});
}

TEST(FolderComparison, BackupSnapshotHandsBackCopyHoldersOfMatchedFiles) {
  // A root backup record is assigned into a plain backup folder record. The sizes differ (8 on
  // disk, 7 stored), so the file is changed, and its Snapshot still holds both copy entries.
  TTempBackupFolderInfo snapshot = TTempBackupRootFileInfo();
  TTempBackupFileInfo file;
  file.FileName = "a.txt";
  file.SetFileInfo(7, kBase);
  file.AddCopy("PC1", "Completed");
  file.AddCopy("PC2", "Loading");
  snapshot.TempBackupFileHash.Put(file.FileName, file);

  auto result = CompareWithSnapshot({DiskFile("a.txt", 8)}, std::move(snapshot));
  ASSERT_EQ(result.ChangedFiles.size(), 1u);
  const auto& copies = result.ChangedFiles[0].Snapshot.TempCopyHash;
  EXPECT_EQ(copies.Count(), 2u);
  EXPECT_EQ(copies.Find("PC2")->Status, "Loading");
}

TEST(FolderComparison, CloudSnapshotKeepsFileStatus) {
  TTempCloudFolderInfo snapshot;
  TTempCloudFileInfo file;
  file.FileName = "b.bin";
  file.SetFileInfo(1, kBase);
  file.SetFileStatus("Completed");
  snapshot.TempCloudFileHash.Put(file.FileName, file);

  // Three seconds apart at the same size falls inside the window, so the file is unchanged and
  // FileStatus is carried over from the snapshot.
  auto result = CompareWithSnapshot({DiskFile("b.bin", 1, kBase + std::chrono::seconds{3})}, std::move(snapshot));
  ASSERT_EQ(result.UnchangedFiles.size(), 1u);
  EXPECT_EQ(result.UnchangedFiles[0].Snapshot.FileStatus, "Completed");
}

}  // namespace
}  // namespace hw
