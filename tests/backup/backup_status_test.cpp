/*
 * Unit tests of status computation on single file and folder objects, with no model or scanner
 * involved. Tables map a file's copy states and wanted copy count to its stored and shown status,
 * and a folder's child statuses to its rolled-up status. A seeded random test checks the folder's
 * per-status child counts against a full recount after every step.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "backup/backup_info_read.h"
#include "backup/backup_tree.h"

namespace hw {
namespace {

using S = TCopyStatus;

// copies holds one state per holder; stored is the status kept on the file, and shown is the
// display text.
struct StatusCase {
  std::vector<S> copies;
  int copy_count;
  const char* stored;
  const char* shown;
};

// Stored status counts only Loaded copies: none gives Incompleted, fewer than wanted gives
// Partially completed, and at least as many as wanted gives Completed, so 3 loaded against 2
// wanted is still Completed. When another state is present, shown names it instead, with Loading
// ahead of Pending and Pending ahead of Offline.
TEST(BackupFileStatus, CopyStatesAgainstCopyCounts) {
  const std::vector<StatusCase> cases = {
      {{}, 1, "Incompleted", "Incompleted"},
      {{S::Loaded}, 1, "Completed", "Completed"},
      {{S::Loaded}, 2, "Partially completed", "Partially completed"},
      {{S::Loaded, S::Pending}, 2, "Partially completed", "Pending"},
      {{S::Loaded, S::Loaded}, 2, "Completed", "Completed"},
      {{S::Loaded, S::Loaded, S::Loaded}, 2, "Completed", "Completed"},
      {{S::Pending, S::Offline}, 1, "Incompleted", "Pending"},
      {{S::Offline, S::Loading, S::Pending}, 3, "Incompleted", "Loading"},
      {{S::Offline}, 1, "Incompleted", "Offline"},
      {{S::Loaded, S::Offline}, 3, "Partially completed", "Offline"},
  };
  for (const StatusCase& c : cases) {
    TBackupFileInfo file("a.txt");
    int n = 0;
    // Holder names PC0, PC1 and so on are distinct, so each state is a separate copy.
    for (S status : c.copies) file.SetCopy("PC" + std::to_string(n++), status);
    SetBackupStatus(file, MyBackupInfoRead::ReadBackupStatus(file, c.copy_count));
    EXPECT_EQ(BackupStatusText(file.BackupStatus), c.stored) << c.copy_count << " copies wanted, case " << c.shown;
    EXPECT_EQ(MyBackupInfoRead::ReadShowBackupStatus(file), c.shown);
  }
}

// Empty children are ignored. No other children gives Empty, children that all agree give their
// shared status, and any mix gives Partially completed.
TEST(BackupFolderStatus, ChildrenAgreeOrTheFolderIsPartial) {
  using B = TBackupStatus;
  struct Case {
    std::vector<B> files;
    std::vector<B> folders;
    B expected;
  };
  const std::vector<Case> cases = {
      {{}, {}, B::Empty},
      {{}, {B::Empty}, B::Empty},
      {{B::Completed}, {B::Empty}, B::Completed},
      {{B::Completed, B::Incompleted}, {}, B::PartiallyCompleted},
      {{B::Incompleted}, {B::Incompleted}, B::Incompleted},
      {{}, {B::PartiallyCompleted}, B::PartiallyCompleted},
      {{B::Completed}, {B::PartiallyCompleted}, B::PartiallyCompleted},
  };
  for (const Case& c : cases) {
    TBackupFolderInfo folder("f");
    int n = 0;
    for (B status : c.files) SetBackupStatus(folder.AddFile("file" + std::to_string(n++)), status);
    for (B status : c.folders) SetBackupStatus(folder.AddFolder("dir" + std::to_string(n++)), status);
    EXPECT_EQ(folder.ChildrenStatus(), c.expected);
  }
}

// The per-status counts must always say what a full look at the children says,
// whatever mix of adds, status changes and removals went before.
TEST(BackupFolderStatus, ChildCountsStayTrueUnderRandomChanges) {
  // The fixed seed makes a failure repeat at the same step. With only 40 names, adds, removals and
  // status changes often hit existing or missing children.
  std::mt19937 random(7);
  TBackupFolderInfo folder("f");
  const TBackupStatus statuses[] = {TBackupStatus::Empty, TBackupStatus::Incompleted,
                                    TBackupStatus::PartiallyCompleted, TBackupStatus::Completed};
  for (int step = 0; step < 5000; ++step) {
    const std::string name = "n" + std::to_string(random() % 40);
    switch (random() % 4) {
      case 0: folder.AddFile(name); break;
      case 1: folder.AddFolder(name); break;
      case 2: folder.RemoveChild(name); break;
      default:
        if (auto* file = folder.BackupFileHash.Find(name)) SetBackupStatus(*file, statuses[random() % 4]);
        if (auto* sub = folder.BackupFolderHash.Find(name)) SetBackupStatus(*sub, statuses[random() % 4]);
    }
    int counts[4] = {};
    // Indexing counts by enum value relies on these four statuses having the values 0 to 3.
    for (const auto& file : folder.BackupFileHash) ++counts[static_cast<int>(file->BackupStatus)];
    for (const auto& sub : folder.BackupFolderHash) ++counts[static_cast<int>(sub->BackupStatus)];
    for (TBackupStatus status : statuses) {
      ASSERT_EQ(folder.ChildCount(status), counts[static_cast<int>(status)]) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace hw
