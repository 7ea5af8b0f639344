/*
 * Tests TStringDictionary, a string-keyed map that owns its records. Put replaces an existing key,
 * Remove and Take report whether the key was there, Take hands ownership to the caller, and copies
 * are deep. Tracked counts live instances through a shared counter, so a leak or a double
 * destruction changes the count. The SnapshotRecords tests cover EntryOnly, the root mark
 * surviving assignment into a plain folder record, and the defaults of a new TFileBaseInfo.
 */
#include "core/file_tree/string_dictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/file_tree/temp_backup_info.h"
#include "core/file_tree/temp_folder_info.h"

namespace hw {
namespace {

// Counts live instances so that ownership faults (leaks, double frees) show.
struct Tracked {
  // Every constructor, copying or moving, adds one to *live_ and the destructor subtracts one, so
  // *live_ equals the number of objects alive. A moved-from object keeps live_ and still
  // decrements when destroyed.
  explicit Tracked(std::shared_ptr<int> live, int value = 0) : live_(std::move(live)), value(value) {
    ++*live_;
  }
  Tracked(const Tracked& other) : live_(other.live_), value(other.value) { ++*live_; }
  Tracked(Tracked&& other) noexcept : live_(other.live_), value(other.value) { ++*live_; }
  Tracked& operator=(const Tracked&) = delete;
  ~Tracked() { --*live_; }

  std::shared_ptr<int> live_;
  int value;
};

TEST(StringDictionary, KeysAreExactAndCaseSensitive) {
  TStringDictionary<TTempFileInfo> files;
  files.Put("Report.doc", TTempFileInfo{});
  EXPECT_TRUE(files.Contains("Report.doc"));
  EXPECT_FALSE(files.Contains("report.doc"));
  EXPECT_FALSE(files.Contains("Report.doc "));
  EXPECT_EQ(files.Find("REPORT.DOC"), nullptr);
}

TEST(StringDictionary, OwnsItsRecords) {
  auto live = std::make_shared<int>(0);
  {
    TStringDictionary<Tracked> map;
    // The temporary passed to Put dies at the end of the statement, so only stored records stay
    // counted: 2 after two puts.
    map.Put("a", Tracked(live, 1));
    map.Put("b", Tracked(live, 2));
    EXPECT_EQ(*live, 2);

    map.Put("a", Tracked(live, 3));  // replacing frees the old record
    EXPECT_EQ(*live, 2);
    EXPECT_EQ(map.Find("a")->value, 3);

    EXPECT_TRUE(map.Remove("b"));
    EXPECT_FALSE(map.Remove("b"));
    EXPECT_EQ(*live, 1);

    // The taken record stays alive and counted while the map becomes empty. A second Take of the
    // same key finds nothing.
    auto taken = map.Take("a");
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(*live, 1);  // now owned by the caller
    EXPECT_EQ(map.Take("a"), nullptr);

    map.Put("c", Tracked(live));
    map.Put("d", Tracked(live));
  }
  // Leaving the scope destroys the taken record and the map's c and d, bringing the count back to
  // zero.
  EXPECT_EQ(*live, 0);
}

TEST(StringDictionary, CopyIsDeepAndIndependent) {
  TTempBackupFolderInfo original;
  TTempBackupFileInfo file;
  file.FileName = "a.txt";
  file.AddCopy("PC1", "Completed");
  original.TempBackupFileHash.Put("a.txt", file);

  TTempBackupFolderInfo copy = original;
  // Editing the nested copy status and adding b.txt to the copy must leave the original with one
  // file and PC1 still Completed.
  copy.TempBackupFileHash.Find("a.txt")->TempCopyHash.Find("PC1")->Status = "Loading";
  copy.TempBackupFileHash.Put("b.txt", TTempBackupFileInfo{});

  const auto* kept = original.TempBackupFileHash.Find("a.txt");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->TempCopyHash.Find("PC1")->Status, "Completed");
  EXPECT_EQ(original.TempBackupFileHash.Count(), 1u);
}

TEST(SnapshotRecords, FolderFromEntryTakesNameSizeAndTimeOnly) {
  TTempFolderInfo model_folder;
  model_folder.FileName = "Photos";
  model_folder.SetFileInfo(42, DateTime{std::chrono::seconds{1000}});
  model_folder.TempFileHash.Put("x", TTempFileInfo{});

  // EntryOnly keeps the name, size and time but drops the child files, and the result is not a
  // root.
  TTempFolderInfo entry(model_folder.EntryOnly());
  EXPECT_EQ(entry.FileName, "Photos");
  EXPECT_EQ(entry.FileSize, 42);
  EXPECT_EQ(entry.LastWriteTime, DateTime{std::chrono::seconds{1000}});
  EXPECT_TRUE(entry.TempFileHash.Empty());
  EXPECT_FALSE(entry.IsRootItem());
}

TEST(SnapshotRecords, RootMarkSurvivesBeingHeldAsPlainFolder) {
  TTempFolderInfo snapshot;
  EXPECT_FALSE(snapshot.IsRootItem());
  // Assigning a TTempRootFileInfo into a plain TTempFolderInfo keeps IsRootItem true.
  snapshot = TTempRootFileInfo();
  EXPECT_TRUE(snapshot.IsRootItem());

  TTempBackupFolderInfo backup_snapshot = TTempBackupRootFileInfo();
  EXPECT_TRUE(backup_snapshot.IsRootItem());
  EXPECT_FALSE(TTempBackupFolderInfo().IsRootItem());
}

TEST(SnapshotRecords, NewEntryStartsEmptyAtCurrentTime) {
  // before is read first, so LastWriteTime must fall between the two NowUtc readings.
  const auto before = NowUtc();
  TFileBaseInfo entry("new.txt");
  EXPECT_EQ(entry.FileName, "new.txt");
  EXPECT_EQ(entry.FileSize, 0);
  EXPECT_GE(entry.LastWriteTime, before);
  EXPECT_LE(entry.LastWriteTime, NowUtc());
}

}  // namespace
}  // namespace hw
