/*
 * Exercises the transfer job queue, where TMyJobInfo keeps separate upload and download job lists.
 * Most tests build jobs with MakeJob, wrap them in add, remove or online commands and run those
 * commands directly on the test thread under the data lock. They then pull jobs with TakeNextJob
 * to check the pull order, the parking of jobs for offline computers, the wake counts and the
 * accept limit. The fixture points the global wake hooks at counting objects for the length of
 * each test. The last test instead posts commands through AddChange and waits on a signal command,
 * so it checks how the queue thread itself orders the commands.
 */
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tcp_socket.h"
#include "transfer/job/job_change_infos.h"
#include "transfer/job/my_job_info.h"
#include "transfer/job/transfer_pool_wake.h"

namespace hw {
namespace {

using namespace std::chrono_literals;

// Two distinct computer IDs, so a test can tell whose jobs remain after a release or a remove.
constexpr const char* kPcA = "00AABBCCDDEE";
constexpr const char* kPcB = "001122334455";

// Stands in for the transfer pool: it only counts WakeAll calls, and tests read the count
// directly.
class CountingWake : public TTransferPoolWake {
 public:
  void WakeAll() override { ++wakes; }
  int wakes = 0;
};

// Upload classes (those derived from TUpJobInfo) carry only UploadPath. The other classes get
// FilePath with a "remote:" prefix and DownloadPath without it, so a test can tell the two fields
// apart after a clone or a release.
template <class Job>
std::unique_ptr<Job> MakeJob(const std::string& pc_id, const std::string& path) {
  auto job = std::make_unique<Job>();
  job->PcID = pc_id;
  if constexpr (std::is_base_of_v<TUpJobInfo, Job>) {
    job->UploadPath = path;
  } else {
    job->FilePath = "remote:" + path;
    job->DownloadPath = path;
  }
  return job;
}

// Loopback connections for accept jobs: both ends are kept so none closes early.
class Connections {
 public:
  Connections() : listener_(platform::TcpListener::Listen("127.0.0.1", 0)) {}
  // Returns nullopt if the listener failed to open or the connect fails. The client end is stored
  // in clients_, so the accepted socket handed out stays connected for as long as this object
  // lives.
  std::optional<platform::TcpSocket> Next() {
    if (!listener_) return std::nullopt;
    auto client = platform::TcpSocket::Connect("127.0.0.1", listener_->Port(), 5s);
    if (!client) return std::nullopt;
    clients_.push_back(std::move(*client));
    return listener_->Accept(5s);
  }

 private:
  std::optional<platform::TcpListener> listener_;
  std::vector<platform::TcpSocket> clients_;
};

class JobQueueTest : public ::testing::Test {
 protected:
  // Commands reach the wakes only through these globals, so each test gets fresh counters.
  void SetUp() override {
    MyFileUploadWake = &up_wake;
    MyFileDownloadWake = &down_wake;
  }
  // Cleared so no global keeps pointing at the fixture's members once they are destroyed.
  void TearDown() override {
    MyFileUploadWake = nullptr;
    MyFileDownloadWake = nullptr;
  }

  // Runs a command as the queue would, on this thread.
  void Run(std::unique_ptr<TJobQueueChangeInfo> command) {
    const auto guard = jobs.LockData();
    command->UpdateJob(jobs);
  }
  // The insert flag is passed through to TJobAddInfo unchanged; side selects which of the two
  // lists receives the job.
  void Add(JobSide side, JobPtr job, bool insert = false) {
    Run(std::make_unique<TTransferJobChangeInfo>(side, std::make_unique<TJobAddInfo>(std::move(job), insert)));
  }
  void Remove(JobSide side, const std::string& type, const std::string& pc, const std::string& path) {
    Run(std::make_unique<TTransferJobChangeInfo>(side, std::make_unique<TJobRemoveInfo>(type, pc, path)));
  }
  // Returns "(none)" for an empty queue. A job with no pending record, such as an accept job,
  // reports its type word; every other job reports its load path.
  std::string NextPath(JobSide side) {
    JobPtr job = jobs.TakeNextJob(side);
    if (!job) return "(none)";
    const TPendingJobInfo* pending = JobInfoUtil::getPendingJob(*job);
    return pending != nullptr ? pending->getLoadPath() : job->getJobType();
  }

  CountingWake up_wake;
  CountingWake down_wake;
  TMyJobInfo jobs;
};

// The jobs are added in the reverse of the expected order, so insertion order cannot produce the
// result. The parked FileSend for kPcB must never come out and is still counted in OfflineJobList
// at the end.
TEST_F(JobQueueTest, NextJobFollowsTheFixedOrderAndNeverTakesParkedJobs) {
  Connections connections;
  // Added in reverse of the order they must come out.
  Add(JobSide::Upload, MakeJob<TBackupJobInfo>(kPcA, "Backup"));
  Add(JobSide::Upload, MakeJob<TBackupSearchJobInfo>(kPcA, "BackupSearch"));
  Add(JobSide::Upload, MakeJob<TSourceSearchJobInfo>(kPcA, "SourceSearch"));
  Add(JobSide::Upload, MakeJob<TRestoreJobInfo>(kPcA, "Restore"));
  Add(JobSide::Upload, MakeJob<TShareJobInfo>(kPcA, "FileShare"));
  Add(JobSide::Upload, MakeJob<TFileSendJobInfo>(kPcA, "FileSend"));
  // Wrapping a job in TOfflineJobInfo parks it instead of listing it.
  Add(JobSide::Upload, std::make_unique<TOfflineJobInfo>(MakeJob<TFileSendJobInfo>(kPcB, "parked")));
  auto socket = connections.Next();
  ASSERT_TRUE(socket.has_value());
  ASSERT_TRUE(jobs.AddAcceptJob(JobSide::Upload, std::move(*socket)));

  // Accept comes first, then FileSend, FileShare, Restore, SourceSearch, BackupSearch and Backup.
  // "(none)" checks that the queue is empty once the seven listed jobs have been taken.
  const std::vector<std::string> expected{"Accept",       "FileSend",     "FileShare", "Restore",
                                          "SourceSearch", "BackupSearch", "Backup",    "(none)"};
  for (const std::string& want : expected) EXPECT_EQ(NextPath(JobSide::Upload), want);
  EXPECT_EQ(jobs.UploadJobInfo.OfflineJobList.Count(), 1u);
  EXPECT_EQ(NextPath(JobSide::Download), "(none)");
}

// Expected: an add wakes only the side it was added to, exactly once, and a remove wakes no side.
TEST_F(JobQueueTest, AddsWakeOnlyTheirSideAndOnlyWhileTransfersRun) {
  Add(JobSide::Download, MakeJob<TRestoreJobInfo>(kPcA, "/d/a"));
  EXPECT_EQ(down_wake.wakes, 1);
  EXPECT_EQ(up_wake.wakes, 0);
  Remove(JobSide::Download, "Restore", kPcA, "/d/a");
  EXPECT_EQ(down_wake.wakes, 1) << "a remove wakes nobody";
  // While IsTransfer is false an add still queues the job but does not wake the pool, so the count
  // stays at 1.
  jobs.IsTransfer = false;
  Add(JobSide::Download, MakeJob<TRestoreJobInfo>(kPcA, "/d/b"));
  EXPECT_EQ(down_wake.wakes, 1);
}

// /a/1 is taken before kPcB comes online. After that, kPcB's two parked jobs come out in their
// original order and ahead of the listed /a/2. kPcA's own parked job stays parked, because only
// kPcB came online.
TEST_F(JobQueueTest, ParkedJobRunsOnlyAfterItsComputerComesOnlineAndThenFirst) {
  Add(JobSide::Upload, MakeJob<TBackupJobInfo>(kPcA, "/a/1"));
  Add(JobSide::Upload, std::make_unique<TOfflineJobInfo>(MakeJob<TBackupJobInfo>(kPcB, "/b/1")));
  Add(JobSide::Upload, std::make_unique<TOfflineJobInfo>(MakeJob<TBackupJobInfo>(kPcB, "/b/2")));
  Add(JobSide::Upload, std::make_unique<TOfflineJobInfo>(MakeJob<TBackupJobInfo>(kPcA, "/a/parked")));
  Add(JobSide::Upload, MakeJob<TBackupJobInfo>(kPcA, "/a/2"));

  EXPECT_EQ(NextPath(JobSide::Upload), "/a/1");
  const int wakes_before = up_wake.wakes;
  Run(std::make_unique<TTransferJobOnlineInfo>(kPcB));
  EXPECT_GT(up_wake.wakes, wakes_before);
  EXPECT_EQ(NextPath(JobSide::Upload), "/b/1");
  EXPECT_EQ(NextPath(JobSide::Upload), "/b/2");
  EXPECT_EQ(NextPath(JobSide::Upload), "/a/2");
  EXPECT_EQ(NextPath(JobSide::Upload), "(none)");
  EXPECT_EQ(jobs.UploadJobInfo.OfflineJobList.Count(), 1u) << "another computer's parked job stays";
}

// The values chosen differ from their defaults, so a release that rebuilt the job instead of
// moving it would lose them. Position 524288 is half a MiB into a 1,000,000-byte file.
TEST_F(JobQueueTest, ReleasedJobsKeepEveryField) {
  auto parked = MakeJob<TBackupSearchJobInfo>(kPcB, "/dl/x");
  parked->Position = 524288;
  parked->FileSize = 1'000'000;
  parked->BackupFilePcID = kPcA;
  Add(JobSide::Download, std::make_unique<TOfflineJobInfo>(std::move(parked)));
  Run(std::make_unique<TTransferJobOnlineInfo>(kPcB));
  JobPtr job = jobs.TakeNextJob(JobSide::Download);
  auto* released = dynamic_cast<TBackupSearchJobInfo*>(job.get());
  ASSERT_NE(released, nullptr);
  EXPECT_EQ(released->Position, 524288);
  EXPECT_EQ(released->FileSize, 1'000'000);
  EXPECT_EQ(released->BackupFilePcID, kPcA);
  EXPECT_EQ(released->FilePath, "remote:/dl/x");
}

// Nine queued accept jobs leave CheckAcceptJob true, so a tenth is taken. The eleventh is refused,
// and the list stays at 10. The upload side's CheckAcceptJob stays true because its list is
// separate.
TEST_F(JobQueueTest, AcceptLimitQueuesTheTenthAndRefusesTheEleventh) {
  Connections connections;
  for (int i = 0; i < 9; ++i) {
    auto socket = connections.Next();
    ASSERT_TRUE(socket.has_value());
    ASSERT_TRUE(jobs.AddAcceptJob(JobSide::Download, std::move(*socket)));
  }
  EXPECT_TRUE(jobs.DownloadJobInfo.CheckAcceptJob()) << "9 waiting";
  auto tenth = connections.Next();
  ASSERT_TRUE(tenth.has_value());
  EXPECT_TRUE(jobs.AddAcceptJob(JobSide::Download, std::move(*tenth)));
  EXPECT_EQ(down_wake.wakes, 10) << "every accepted connection wakes the pool";

  auto eleventh = connections.Next();
  ASSERT_TRUE(eleventh.has_value());
  EXPECT_FALSE(jobs.AddAcceptJob(JobSide::Download, std::move(*eleventh)));
  EXPECT_EQ(jobs.DownloadJobInfo.AcceptJobList.Count(), 10u);
  EXPECT_TRUE(jobs.UploadJobInfo.CheckAcceptJob()) << "the limit is per side";
}

// A remove must find the job whether the computer went offline or came back
// between the caller's look at the registry and the remove.
TEST_F(JobQueueTest, RemoveFindsTheJobWhereverItIsParked) {
  // The four cases cross where the job sits (listed or parked) with the type word used for the
  // remove. In every case kPcB's Backup job at the same path must survive, so a remove has to
  // match on PcID as well as path.
  struct Case {
    const char* name;
    bool parked;
    const char* remove_type;
  };
  for (const Case& c : {Case{"listed, removed by type", false, "Backup"},
                        Case{"parked, removed by type", true, "Backup"},
                        Case{"parked, removed as offline", true, "Offline"},
                        Case{"listed, removed as offline", false, "Offline"}}) {
    // Each case uses a fresh TMyJobInfo and its own lock, so no state carries over from the
    // fixture or from an earlier case.
    TMyJobInfo fresh;
    const auto guard = fresh.LockData();
    auto run = [&](std::unique_ptr<TJobWriteInfo> write) {
      TTransferJobChangeInfo(JobSide::Upload, std::move(write)).UpdateJob(fresh);
    };
    auto other = MakeJob<TBackupJobInfo>(kPcB, "/same/path");
    JobPtr job = MakeJob<TBackupJobInfo>(kPcA, "/same/path");
    if (c.parked) job = std::make_unique<TOfflineJobInfo>(MakeJob<TBackupJobInfo>(kPcA, "/same/path"));
    run(std::make_unique<TJobAddInfo>(std::move(other)));
    run(std::make_unique<TJobAddInfo>(std::move(job)));
    run(std::make_unique<TJobRemoveInfo>(c.remove_type, kPcA, "/same/path"));
    EXPECT_EQ(fresh.UploadJobInfo.JobCount(), 1u) << c.name;
    JobPtr left = fresh.UploadJobInfo.getNextJobInfo();
    ASSERT_NE(left, nullptr) << c.name;
    EXPECT_EQ(JobInfoUtil::getPendingJob(*left)->PcID, kPcB) << c.name << ": the other computer's job stays";
  }
}

// Each remove gets exactly one thing wrong: the type, the computer or the side. "NoSuchType" names
// no list at all. JobCount still reporting 2 also shows that it counts the parked /y job.
TEST_F(JobQueueTest, RemoveOfAnotherTypeOrUnknownJobChangesNothing) {
  Add(JobSide::Upload, MakeJob<TBackupJobInfo>(kPcA, "/x"));
  Add(JobSide::Upload, std::make_unique<TOfflineJobInfo>(MakeJob<TBackupJobInfo>(kPcA, "/y")));
  Remove(JobSide::Upload, "FileSend", kPcA, "/x");
  Remove(JobSide::Upload, "FileSend", kPcA, "/y");
  Remove(JobSide::Upload, "Backup", kPcB, "/x");
  Remove(JobSide::Upload, "NoSuchType", kPcA, "/x");
  Remove(JobSide::Download, "Backup", kPcA, "/x");
  EXPECT_EQ(jobs.UploadJobInfo.JobCount(), 2u);
}

// The commands are posted through AddChange, so the queue runs them. If the remove ran before the
// add, the parked FileSend would remain and the final count would be 1.
TEST_F(JobQueueTest, CommandsPostedToTheQueueRunInOrder) {
  jobs.AddChange(std::make_unique<TUploadJobChangeInfo>(
      std::make_unique<TJobAddInfo>(std::make_unique<TOfflineJobInfo>(MakeJob<TFileSendJobInfo>(kPcB, "/s")))));
  jobs.AddChange(std::make_unique<TTransferJobOnlineInfo>(kPcB));
  jobs.AddChange(std::make_unique<TUploadJobChangeInfo>(std::make_unique<TJobRemoveInfo>("FileSend", kPcB, "/s")));
  std::promise<void> done;
  auto ran = done.get_future();
  // Holds the promise by reference, which works because the test blocks on its future. Posted
  // last, it fires only after the queue reaches the commands ahead of it.
  class Signal : public TJobQueueChangeInfo {
   public:
    explicit Signal(std::promise<void>& p) : p_(p) {}
    void UpdateJob(TMyJobInfo&) override { p_.set_value(); }

   private:
    std::promise<void>& p_;
  };
  jobs.AddChange(std::make_unique<Signal>(done));
  // The 10-second wait turns a stalled queue into a failure instead of a hung test.
  ASSERT_EQ(ran.wait_for(10s), std::future_status::ready);
  // The lock is taken before reading the lists, which the queue thread also works on.
  const auto guard = jobs.LockData();
  EXPECT_EQ(jobs.UploadJobInfo.JobCount(), 0u);
}

}  // namespace
}  // namespace hw
