/*
 * Covers the transfer list side: pending notices from other computers, the job control entry
 * points and the JSON view of the list. TransferFaceFixture pairs a TTransferListState with a
 * TMyJobFace whose runner calls Update at once, so each posted change is already in the list when
 * AddChange returns. The fixture then adds one root per caption. PcAddPendTest feeds notices
 * through TPcAddPendHandling against a registry that knows one computer. JobControlTest points the
 * global MyJobFace and MyJobInfo at fixture objects and drains the job queue before it checks
 * anything.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "net/msg/msgs_pc_add_pend.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/registry_test_support.h"
#include "transfer/job/job_control.h"
#include "transfer/job/my_job_info.h"
#include "transfer/job/pc_add_pend_handling.h"
#include "transfer/job/transfer_list_json.h"
#include "ui/model/transfer_face_commands.h"

namespace hw {
namespace {

// Only kKnown is entered into the registry; kUnknown stays absent, so it stands for an unknown
// sender.
constexpr const char* kKnown = "00AABBCCDDEE";
constexpr const char* kUnknown = "001122334455";

// A transfer list whose commands run as soon as they are posted.
class TransferFaceFixture : public ::testing::Test {
 protected:
  TransferFaceFixture() : face(list, [](ChangePtr command) { command->Update(); }) {
    for (const TTransferRootCaption& root : TransferRootCaptions()) {
      face.AddChange(std::make_unique<TVirTransferRootAddInfo>(std::string(root.RootID), std::string(root.Caption)));
    }
  }

  // Looks the row up by root and by the key built from computer and path; the result is null when
  // no such row exists.
  const TTransferRow* Row(std::string_view root, const std::string& pc, const std::string& path) {
    return list.read([&](const TTransferListModel& model) { return model.FindRow(root, TransferRowKey(pc, path)); });
  }
  // Reads the count from a snapshot and returns 0 when the root is not present at all.
  std::size_t Count(std::string_view root) {
    for (const auto& view : list.Snapshot(false)) {
      if (view.RootID == root) return view.Count;
    }
    return 0;
  }

  TTransferListState list;
  TMyJobFace face;
};

class PcAddPendTest : public TransferFaceFixture {
 protected:
  // The registry lock is held while the known computer is entered and named, so rows can show
  // "ann-laptop" as their location.
  PcAddPendTest() : handling(registry, face) {
    const auto guard = registry.LockData();
    registry.ReadPc(kKnown, true)->PcName = "ann-laptop";
  }

  TMyNetPcInfo registry;
  TPcAddPendHandling handling;
};

// The row takes its file name from the last backslash segment, "a.txt", and its location from the
// registry name. The computer's BackupPendingSpace grows by the notice's size, 4096.
TEST_F(PcAddPendTest, BackupNoticeShowsAWaitingRowAndCountsThePendingSpace) {
  TPcAddDownPendBackupFileMsg msg;
  msg.iPcID = kKnown;
  msg.iFileSize = 4096;
  msg.iUpFilePath = "C:\\docs\\a.txt";
  ASSERT_TRUE(handling.HandleDownBackup(msg));
  const TTransferRow* row = Row(TransferRootID::DownPend, kKnown, "C:\\docs\\a.txt");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->FileName, "a.txt");
  EXPECT_EQ(row->Location, "ann-laptop");
  EXPECT_EQ(row->FileType, "Backup");
  EXPECT_EQ(row->Status, "Waiting");
  EXPECT_EQ(row->FileSize, 4096);
  EXPECT_EQ(registry_test::ReadPc(registry, kKnown).BackupPendingSpace, 4096);
}

TEST_F(PcAddPendTest, UpNoticesShowTheirType) {
  TPcAddUpPendSearchFileMsg search;
  search.iPcID = kKnown;
  search.iFilePath = "/home/ann/s.txt";
  TPcAddUpPendRestoreFileMsg restore;
  restore.iPcID = kKnown;
  restore.iFilePath = "/home/ann/r.txt";
  // The type word passed with the message becomes the row's FileType.
  EXPECT_TRUE(handling.HandleUpPend(search, "Search"));
  EXPECT_TRUE(handling.HandleUpPend(restore, "Restore"));
  ASSERT_NE(Row(TransferRootID::UpPend, kKnown, "/home/ann/s.txt"), nullptr);
  EXPECT_EQ(Row(TransferRootID::UpPend, kKnown, "/home/ann/s.txt")->FileType, "Search");
  EXPECT_EQ(Row(TransferRootID::UpPend, kKnown, "/home/ann/r.txt")->FileType, "Restore");
}

TEST_F(PcAddPendTest, BadNoticesAreIgnored) {
  struct Case {
    const char* name;
    std::string pc_id;
    std::int64_t size;
    std::int64_t position;
    std::string path;
  };
  // Each case breaks exactly one rule, and the same values go to both the download and the upload
  // handler. No row may appear and no pending space may be counted.
  const Case cases[] = {
      {"malformed ID", "../../etc", 10, 0, "/a"},
      {"unknown computer", kUnknown, 10, 0, "/a"},
      {"negative size", kKnown, -1, 0, "/a"},
      {"negative position", kKnown, 10, -5, "/a"},
      {"position beyond size", kKnown, 10, 11, "/a"},
      {"empty path", kKnown, 10, 0, ""},
      {"control character", kKnown, 10, 0, "/a\nb"},
      {"overlong path", kKnown, 10, 0, "/" + std::string(TPcAddPendHandling::kMaxPathBytes, 'x')},
  };
  for (const Case& c : cases) {
    TPcAddDownPendBackupFileMsg down;
    down.iPcID = c.pc_id;
    down.iFileSize = c.size;
    down.iPosition = c.position;
    down.iUpFilePath = c.path;
    EXPECT_FALSE(handling.HandleDownBackup(down)) << c.name;
    TPcAddUpPendRestoreFileMsg up;
    up.iPcID = c.pc_id;
    up.iFileSize = c.size;
    up.iPosition = c.position;
    up.iFilePath = c.path;
    EXPECT_FALSE(handling.HandleUpPend(up, "Restore")) << c.name;
  }
  EXPECT_EQ(Count(TransferRootID::DownPend), 0u);
  EXPECT_EQ(Count(TransferRootID::UpPend), 0u);
  EXPECT_EQ(registry_test::ReadPc(registry, kKnown).BackupPendingSpace, 0);
}

// The entry points, with no registry: the computer counts as offline.
class JobControlTest : public TransferFaceFixture {
 protected:
  void SetUp() override {
    MyJobFace = &face;
    MyJobInfo = &jobs;
  }
  void TearDown() override {
    MyJobFace = nullptr;
    MyJobInfo = nullptr;
  }
  // Posts a signal command and waits for it to run, so every job command posted before it has
  // already been applied. kHangGuard bounds the wait.
  void Drain() {
    std::promise<void> done;
    auto ran = done.get_future();
    jobs.AddChange(std::make_unique<registry_test::SignalCommand>(done));
    ASSERT_EQ(ran.wait_for(registry_test::kHangGuard), std::future_status::ready);
  }

  TMyJobInfo jobs;
};

// With no registry the computer counts as offline, so the job is parked in the download
// OfflineJobList and the row shows "Offline". The percentage comes from position 100 of 1000
// bytes, which is 10.
TEST_F(JobControlTest, ShareAddForAnOfflineComputerParksTheJobAndShowsOffline) {
  TTransferShareJobAddHandle add("\\\\srv\\pub\\a.iso", "/home/ann/Downloads/a.iso", kKnown);
  add.SetFileInfo(DateTime(std::chrono::seconds(1'600'000'000)), 100, 1000);
  add.Update();
  Drain();

  const TTransferRow* row = Row(TransferRootID::DownPend, kKnown, "/home/ann/Downloads/a.iso");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Status, "Offline");
  EXPECT_EQ(row->FileType, "Share");
  EXPECT_EQ(row->Percentage, 10);

  const auto guard = jobs.LockData();
  ASSERT_EQ(jobs.DownloadJobInfo.OfflineJobList.Count(), 1u);
  const auto* parked = dynamic_cast<const TShareJobInfo*>(
      JobInfoUtil::getPendingJob(*jobs.DownloadJobInfo.OfflineJobList.At(0)));
  ASSERT_NE(parked, nullptr);
  EXPECT_EQ(parked->FilePath, "\\\\srv\\pub\\a.iso");
  EXPECT_EQ(parked->Position, 100);
  EXPECT_EQ(parked->FileSize, 1000);
}

// The remove is posted before the drain, right behind the add. Afterwards no row, no pending
// delete and no upload job may remain.
TEST_F(JobControlTest, RemoveDropsTheRowAndTheParkedJob) {
  TTransferFileSendJobAddHandle add("/home/ann/send.txt", kKnown);
  add.SetFileInfo({}, 0, 5);
  add.Update();
  TTransferFileSendJobRemoveHandle("/home/ann/send.txt", kKnown).Update();
  Drain();
  EXPECT_EQ(Count(TransferRootID::UpPend), 0u);
  EXPECT_EQ(face.DeletePendCount(), 0u);
  const auto guard = jobs.LockData();
  EXPECT_EQ(jobs.UploadJobInfo.JobCount(), 0u);
}

TEST_F(TransferFaceFixture, JsonListsEveryRootWithItsRows) {
  TTransferRowInfo row;
  row.RootID = "UpLoading";
  row.PcID = kKnown;
  row.FilePath = "/x/y.bin";
  row.PcName = "ann";
  row.FileSize = 2048;
  row.Position = 512;
  row.FileType = "Backup";
  row.FileStatus = "Loading";
  face.AddChange(std::make_unique<TVirTransferChildAddInfo>(row));
  face.AddChange(std::make_unique<TVirTransferChildLoadingInfo>("UpLoading", TransferRowKey(kKnown, "/x/y.bin"), 50,
                                                                1024, 1));
  // Eight roots are expected in total, and UpLoading is the fourth, at index 3. total_size is 2048
  // because the root holds that one row. The row key joins the computer ID and the path with "|".
  // The loading change supplies the percentage of 50 and the speed of 1024.
  const auto json = TransferListJson(list.Snapshot());
  ASSERT_EQ(json["roots"].size(), 8u);
  const auto& loading = json["roots"][3];
  EXPECT_EQ(loading["id"], "UpLoading");
  EXPECT_EQ(loading["count"], 1);
  EXPECT_EQ(loading["total_size"], 2048);
  const auto& first = loading["rows"][0];
  EXPECT_EQ(first["key"], std::string(kKnown) + "|/x/y.bin");
  EXPECT_EQ(first["file"], "y.bin");
  EXPECT_EQ(first["location"], "ann");
  EXPECT_EQ(first["percentage"], 50);
  EXPECT_EQ(first["speed"], 1024);
  EXPECT_EQ(first["status"], "Loading");
  // Root 0 carries no clear_enabled member, while root 4 carries it set to false.
  EXPECT_FALSE(json["roots"][0].contains("clear_enabled"));
  EXPECT_EQ(json["roots"][4]["clear_enabled"], false);
}

}  // namespace
}  // namespace hw
