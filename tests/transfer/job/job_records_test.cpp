/*
 * Checks two properties of the job record classes. For each of the six job classes, getCloneJob
 * must produce a separate object with every field equal. Every list word must select its own list
 * in TTransferJobInfo. Filled tests the class hierarchy at compile time to decide which family
 * fields to set, so one table of factories drives the whole clone check.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "transfer/job/transfer_job_info.h"

namespace hw {
namespace {

// Pairs the type word a class must report with a factory that returns a filled instance.
struct CloneCase {
  std::string type;
  std::function<std::unique_ptr<TPendingJobInfo>()> make;
};

// Fills the fields every class has and those its own family adds.
template <class Job>
std::unique_ptr<TPendingJobInfo> Filled() {
  auto job = std::make_unique<Job>();
  job->PcID = "00AABBCCDDEE";
  job->Position = 1048576;
  // 3,000,000,000 is above 2^31, so a size kept in 32 bits would fail the comparison. The
  // position, 1048576, is exactly 1 MiB.
  job->FileSize = 3'000'000'000LL;
  job->FileTime = DateTime(std::chrono::seconds(1'700'000'000));
  if constexpr (std::is_base_of_v<TUpJobInfo, Job>) {
    job->UploadPath = "/home/ann/a.bin";
  } else {
    job->FilePath = "C:\\data\\a.bin";
    job->DownloadPath = "/home/ann/Downloads/a.bin";
    // Only classes derived from TDownBackupJobInfo have a backup owner; the other download classes
    // skip this field.
    if constexpr (std::is_base_of_v<TDownBackupJobInfo, Job>) job->BackupFilePcID = "001122334455";
  }
  return job;
}

TEST(JobRecordsTest, CloneCopiesEveryFieldOfEachClass) {
  const CloneCase cases[] = {
      {"Backup", Filled<TBackupJobInfo>},           {"FileSend", Filled<TFileSendJobInfo>},
      {"SourceSearch", Filled<TSourceSearchJobInfo>}, {"FileShare", Filled<TShareJobInfo>},
      {"BackupSearch", Filled<TBackupSearchJobInfo>}, {"Restore", Filled<TRestoreJobInfo>},
  };
  for (const CloneCase& c : cases) {
    const auto original = c.make();
    const auto copy = JobInfoUtil::getCloneJob(*original);
    ASSERT_NE(copy, nullptr) << c.type;
    // The clone must be a new object, not the original pointer handed back.
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->getJobType(), c.type);
    EXPECT_EQ(copy->PcID, original->PcID) << c.type;
    EXPECT_EQ(copy->Position, original->Position) << c.type;
    EXPECT_EQ(copy->FileSize, original->FileSize) << c.type;
    EXPECT_EQ(copy->FileTime, original->FileTime) << c.type;
    EXPECT_EQ(copy->getLoadPath(), original->getLoadPath()) << c.type;
    // The clone is cast as well as the original, so a clone that fell back to a base class fails
    // here instead of passing unchecked.
    if (auto* down = dynamic_cast<const TDownJobInfo*>(original.get())) {
      auto* copied = dynamic_cast<const TDownJobInfo*>(copy.get());
      ASSERT_NE(copied, nullptr);
      EXPECT_EQ(copied->FilePath, down->FilePath) << c.type;
      EXPECT_EQ(copied->DownloadPath, down->DownloadPath) << c.type;
    }
    if (auto* owner = dynamic_cast<const TDownBackupJobInfo*>(original.get())) {
      // The reference form of dynamic_cast throws std::bad_cast if the copy is not a
      // TDownBackupJobInfo, which fails the test.
      EXPECT_EQ(dynamic_cast<const TDownBackupJobInfo&>(*copy).BackupFilePcID, owner->BackupFilePcID) << c.type;
    }
  }
}

TEST(JobRecordsTest, TypeWordsChooseTheirLists) {
  TTransferJobInfo lists;
  const std::pair<const char*, TJobList*> cases[] = {
      {"Backup", &lists.BackupJobList},       {"SourceSearch", &lists.SourceSearchJobList},
      {"BackupSearch", &lists.BackupSearchJobList}, {"Restore", &lists.RestoreJobList},
      {"Offline", &lists.OfflineJobList},     {"Accept", &lists.AcceptJobList},
      {"FileSend", &lists.SendJobList},       {"FileShare", &lists.ShareJobList},
  };
  for (const auto& [word, list] : cases) EXPECT_EQ(lists.getJobList(word), list) << word;
  // The lookup is case-sensitive: "backup" finds no list, and neither does an empty word.
  EXPECT_EQ(lists.getJobList("backup"), nullptr);
  EXPECT_EQ(lists.getJobList(""), nullptr);
}

}  // namespace
}  // namespace hw
