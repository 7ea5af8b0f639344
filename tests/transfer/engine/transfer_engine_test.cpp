// The pools with their initiators and acceptors: requests from hostile peers,
// a busy peer, a whole backup between two pools, parking on a failed connect
// and the removal of a thread in the middle of a transfer.
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "cloud/cloud_paths.h"
#include "net/tcp/my_listener.h"
#include "net/tcp/my_socket_util.h"
#include "transfer/engine/my_file_transfer.h"
#include "transfer/engine/transfer_file_handles.h"
#include "transfer/exchange/partial_file.h"
#include "transfer/job/job_change_infos.h"
#include "transfer/job/my_job_info.h"
#include "transfer/request/transfer_req_msgs.h"
#include "transfer_test_support.h"

namespace hw {
namespace {

using namespace transfer_test;
using std::chrono::milliseconds;

constexpr const char* kA = "0A0B0C0D0E0F";      // the initiating computer
constexpr const char* kB = "1A1B1C1D1E1F";      // the accepting computer
constexpr const char* kOther = "2A2B2C2D2E2F";  // known, but at another address

// Polls the check every 10 ms and returns true as soon as it holds; after the limit passes it
// returns false, though the check runs once more after the last sleep.
template <class Check>
bool WaitFor(Check check, milliseconds limit = milliseconds(5000)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!check()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return true;
}

// Collects the full paths of every non-directory entry; is_directory follows symbolic links, so a
// link to a folder is left out, and a missing folder makes the iterator throw.
std::set<std::string> FilesBelow(const std::string& folder) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) files.insert(entry.path().string());
  }
  return files;
}

class TransferEngine : public ::testing::Test {
 protected:
  // Each test gets a fresh job registry installed in the global MyJobInfo, a 700000-byte source
  // that BackupJob announces, and a secret outside the cloud folder that no request may reach.
  void SetUp() override {
    jobs_ = std::make_unique<TMyJobInfo>();
    MyJobInfo = jobs_.get();
    WriteTimedFile(source_, MakeBytes(700000));
    WriteTimedFile(outside_secret_, "not for peers");
  }
  void TearDown() override {
    // The global is cleared before the registry is destroyed so that nothing reads it through a
    // dangling pointer.
    MyJobInfo = nullptr;
    jobs_.reset();
  }

  // The rules of computer `own`, whose peers are kA and kB at 127.0.0.1 and kOther elsewhere.
  TTransferEngineConfig Config(const std::string& own, int port = 0) {
    TTransferEngineConfig config;
    // line_wait bounds the wait for each protocol line and busy_wait the wait for a free thread on
    // the peer.
    config.Limits.line_wait = milliseconds(3000);
    config.Limits.busy_wait = milliseconds(300);
    auto& rules = config.Rules;
    rules.OwnPcID = [own] { return own; };
    rules.PeerAddress = [port](const std::string& pc_id) -> std::optional<TNetPcAddress> {
      if (port == 0 || (pc_id != kA && pc_id != kB)) return std::nullopt;
      return TNetPcAddress{pc_id, "127.0.0.1", std::to_string(port)};
    };
    rules.IsPeerAddress = [](const std::string& pc_id, const std::string& ip) {
      if (pc_id == kOther) return ip == "127.0.0.9";
      return (pc_id == kA || pc_id == kB) && ip == "127.0.0.1";
    };
    rules.CloudPath = [cloud = cloud_] { return cloud; };
    // Only the shared file counts as a source file, so a source search of any other path is
    // refused.
    rules.IsSourceFile = [shared = shared_](const std::string& path) { return path == shared; };
    rules.BackupSource.Password = [](const std::string&) { return std::string(); };
    rules.BackupSource.ItemExists = [](const std::string&) { return true; };
    rules.BackupSource.IsLanPeer = [](const std::string&) { return true; };
    // The granted cloud space is 2^40 bytes whatever the request asks for, so space never limits
    // these tests.
    rules.CloudSpace = [](std::int64_t) { return std::int64_t{1} << 40; };
    return config;
  }

  std::unique_ptr<TBackupJobInfo> BackupJob(const std::string& to) {
    auto job = std::make_unique<TBackupJobInfo>();
    job->PcID = to;
    job->UploadPath = source_;
    job->FileSize = 700000;
    job->FileTime = FixedTime();
    return job;
  }

  // The lock is held while the list is read, because the pools' threads move jobs between lists at
  // the same time.
  std::size_t ListCount(JobSide side, std::string_view type) {
    auto guard = jobs_->LockData();
    return jobs_->getSide(side).getJobList(type)->Count();
  }

  ScratchDir dir_;
  // These paths are built from dir_, which works only because dir_ is declared first and so
  // constructed first.
  std::string cloud_ = dir_ / "cloud";
  std::string source_ = dir_ / "src/photo.jpg";
  std::string shared_ = dir_ / "src/shared.txt";
  std::string outside_secret_ = dir_ / "outside/secret.txt";
  std::unique_ptr<TMyJobInfo> jobs_;
};

// Fills the fields common to every request, lets the caller set the type-specific paths, then
// serializes it with getMsg.
template <class Req>
std::string Request(const std::string& pc_id, std::int64_t position, std::int64_t size,
                    std::function<void(Req&)> paths) {
  Req req;
  req.iPcID = pc_id;
  req.iPosition = position;
  req.iFileSize = size;
  req.SetFileTime(FixedTime());
  paths(req);
  return req.getMsg();
}

std::string Backup(const std::string& pc_id, const std::string& path, std::int64_t position = 0,
                   std::int64_t size = 10) {
  return Request<TTransferBackupReqMsg>(pc_id, position, size, [&](auto& r) { r.iUpFilePath = path; });
}

template <class Req>
std::string Down(const std::string& pc_id, const std::string& path, const std::string& owner = kA) {
  return Request<Req>(pc_id, 0, 10, [&](auto& r) {
    r.iFilePath = path;
    r.iDownFilePath = "/tmp/wherever";
    // Only requests derived from TTransferDownBackupReqMsg carry the owner of the copy; owner
    // defaults to kA, the requester itself.
    if constexpr (std::is_base_of_v<TTransferDownBackupReqMsg, Req>) r.iBackupFilePcID = owner;
  });
}

// Speaks the initiator's half of the protocol up to the first answer that
// tells whether the request was served: the preparation answer of a receiving
// acceptor, the first read result of a sending one.
std::string FirstAnswer(TMyFileTransfer& pool, const std::string& request) {
  auto [peer, mine] = SocketPair();
  pool.AcceptSocket(std::move(mine));
  // An acceptor with a free thread greets with "OK" before it reads the request.
  if (MySocketUtil::RevData(peer, milliseconds(3000)) != "OK") return "no greeting";
  MySocketUtil::SendString(peer, request);
  // The direction is told apart by the "UpFilePath" key in the serialized request: such a peer
  // uploads, so the acceptor receives.
  const bool peer_sends = request.find("\"UpFilePath\"") != std::string::npos;
  if (peer_sends) {
    const std::string answer = MySocketUtil::RevData(peer, milliseconds(3000));
    // The switch follows the answer so that an acceptor that served the request is not left
    // waiting for its next line.
    MySocketUtil::SendString(peer, "0");  // the sender's MD5 switch
    return answer;
  }
  MySocketUtil::SendString(peer, "OK");  // preparation
  MySocketUtil::SendString(peer, "0");   // the receiver's MD5 switch
  return MySocketUtil::RevData(peer, milliseconds(3000));
}

TEST_F(TransferEngine, HostileRequestsAreRefusedAndTouchNothingOutside) {
  // A link inside kA's cloud folder leads to the outside folder; an upload through it must be
  // refused rather than followed.
  std::filesystem::create_directories(dir_ / "cloud" + "/" + kA + "/PosixRoot");
  std::filesystem::create_directory_symlink(dir_ / "outside", cloud_ + "/" + kA + "/PosixRoot/link");
  // The file is 10 bytes because Request announces a size of 10.
  WriteTimedFile(shared_, "shared txt");  // 10 bytes, as the requests say
  WriteTimedFile(cloud_ + "/" + kOther + "/PosixRoot/data/theirs.txt", "another owner's copy");
  // The snapshot taken before any request lets the end of the test prove the outside folder was
  // neither written nor changed.
  const auto before_outside = FilesBelow(dir_ / "outside");

  // Both pools belong to kB and have one thread each, so the cases are served one after another by
  // the same thread; cases expecting "" get no answer line at all.
  TMyFileDownload receiving(Config(kB));
  receiving.SetThreadCount(1);
  TMyFileUpload sending(Config(kB));
  sending.SetThreadCount(1);
  struct Case {
    const char* name;
    TMyFileTransfer* pool;
    std::string request;
    std::string answer;
  };
  const Case cases[] = {
      {"dot-dot in the uploaded path", &receiving, Backup(kA, "/data/../../../outside/evil.txt"), "Cancel"},
      {"relative uploaded path", &receiving, Backup(kA, "data/evil.txt"), "Cancel"},
      {"through a link in the cloud folder", &receiving, Backup(kA, "/link/evil.txt"), "Cancel"},
      {"unknown computer", &receiving, Backup("3A3B3C3D3E3F", "/data/a.txt"), "Cancel"},
      {"known computer at another address", &receiving, Backup(kOther, "/data/a.txt"), "Cancel"},
      {"itself as the sender", &receiving, Backup(kB, "/data/a.txt"), "Cancel"},
      {"malformed computer ID", &receiving, Backup("../../x", "/data/a.txt"), ""},
      {"negative size", &receiving, Backup(kA, "/data/a.txt", 0, -5), ""},
      {"position beyond the size", &receiving, Backup(kA, "/data/a.txt", 20, 10), ""},
      {"a file send before its handles exist", &receiving,
       Request<TTransferFileSendReqMsg>(kA, 0, 10, [](auto& r) { r.iUpFilePath = "/data/a.txt"; }), "Cancel"},
      {"a download on the receiving side", &receiving, Down<TTransferSourceSearchReqMsg>(kA, "/data/a.txt"),
       "Cancel"},
      {"restore escaping the owner folder", &sending,
       Down<TTransferRestoreReqMsg>(kA, "/data/../../../../outside/secret.txt"), "Cancel"},
      {"restore of another owner's copy", &sending, Down<TTransferRestoreReqMsg>(kA, "/data/theirs.txt", kOther),
       "Cancel"},
      {"backup search with a drive path escaping", &sending, Down<TTransferBackupSearchReqMsg>(kA, "C:\\..\\x"),
       "Cancel"},
      {"source search of a file outside the items", &sending,
       Down<TTransferSourceSearchReqMsg>(kA, outside_secret_), "Cancel"},
      {"share before its handles exist", &sending, Down<TTransferShareReqMsg>(kA, shared_), "Cancel"},
      {"an upload on the sending side", &sending, Backup(kA, "/data/a.txt"), "Cancel"},
      // Controls: what the rules allow is served.
      {"a backup from a known computer", &receiving, Backup(kA, "/data/ok.txt"), "OK"},
      {"a source search of an item's file", &sending, Down<TTransferSourceSearchReqMsg>(kA, shared_), "OK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstAnswer(*c.pool, c.request), c.answer);
  }
  receiving.StopTransfer();
  sending.StopTransfer();
  // Stopping the pools first makes sure no thread is still writing while the folders are listed.
  EXPECT_EQ(FilesBelow(dir_ / "outside"), before_outside);
  for (const auto& file : FilesBelow(cloud_)) {
    // starts_with also admits any file whose path extends ok.txt's; the only other file allowed is
    // the copy put there before the requests.
    const bool allowed = file.starts_with(cloud_ + "/" + kA + "/PosixRoot/data/ok.txt") ||
                         file == cloud_ + "/" + kOther + "/PosixRoot/data/theirs.txt";
    EXPECT_TRUE(allowed) << file;
  }
}

TEST_F(TransferEngine, ABackupJobMovesBetweenTwoPoolsIntoTheSendersCloudFolder) {
  TTcpAcceptRouter router;
  std::unique_ptr<TMyFileDownload> receiving;
  // The lambda captures the unique_ptr by reference, so receiving only has to exist before the
  // first connection arrives, not when the router is built.
  router.UploadFile = [&](platform::TcpSocket socket) { receiving->AcceptSocket(std::move(socket)); };
  TMyListener listener(router);
  // Port 0 lets the system choose a free port, which ListenPort reports to the sending pool's
  // rules.
  ASSERT_TRUE(listener.StartListen(0, "127.0.0.1"));
  receiving = std::make_unique<TMyFileDownload>(Config(kB));
  receiving->SetThreadCount(2);
  TMyFileUpload sending(Config(kA, listener.ListenPort()));
  sending.SetThreadCount(2);

  // The posted job is picked up by one of the sending pool's threads, which connects through the
  // listener to the receiving pool.
  PostJobAdd(JobSide::Upload, BackupJob(kB));
  // The copy lands in the folder of kA, the sender, not of kB, the computer that stores it.
  const std::string copy = *CloudCopyDiskPath(cloud_, kA, source_);
  ASSERT_TRUE(WaitFor([&] { return platform::PathExists(copy); }));
  EXPECT_EQ(ReadFile(copy), ReadFile(source_));
  EXPECT_EQ(FileTimeOf(copy), FixedTime());
  // The sender stops first so nothing new connects, then the listener stops accepting, then the
  // receiver ends its transfers, and only then is the listener's handle released.
  sending.StopTransfer();
  listener.StopListen();
  receiving->StopTransfer();
  listener.StopHandle();
}

TEST_F(TransferEngine, APeerWithoutAFreeThreadIsBusyAndTheJobQueuedAgain) {
  TTcpAcceptRouter router;
  TMyFileDownload receiving(Config(kB));
  receiving.SetThreadCount(1);
  router.UploadFile = [&](platform::TcpSocket socket) { receiving.AcceptSocket(std::move(socket)); };
  TMyListener listener(router);
  ASSERT_TRUE(listener.StartListen(0, "127.0.0.1"));
  // A peer that connected and says nothing holds the one thread.
  auto [silent, held] = SocketPair();
  // The greeting shows that the only thread of the receiving pool has taken this socket and now
  // waits on it.
  receiving.AcceptSocket(std::move(held));
  ASSERT_EQ(MySocketUtil::RevData(silent, milliseconds(3000)), "OK");

  // Without SetThreadCount the handle's Update runs on the test thread.
  TMyFileUpload sending(Config(kA, listener.ListenPort()));  // no threads: the handle runs here
  TUploadBackupFileHandle(sending, BackupJob(kB)).Update();
  // With no free thread the peer answers busy, and the job returns to the Backup list instead of
  // being dropped or parked.
  EXPECT_TRUE(WaitFor([&] { return ListCount(JobSide::Upload, "Backup") == 1; }));
  // The silent peer's end is shut before the pools stop, so the held thread's wait ends.
  silent.Shutdown();
  listener.StopListen();
  receiving.StopTransfer();
  listener.StopHandle();
}

TEST_F(TransferEngine, AFailedConnectParksTheJobInsteadOfRetrying) {
  // Port 0 makes PeerAddress return nothing, so the connect fails at once.
  TMyFileUpload sending(Config(kA, 0));  // the peer has no address
  TUploadBackupFileHandle(sending, BackupJob(kB)).Update();
  EXPECT_TRUE(WaitFor([&] { return ListCount(JobSide::Upload, "Offline") == 1; }));
  // A parked job is moved, not copied: the Backup list is empty while the Offline list holds the
  // job.
  EXPECT_EQ(ListCount(JobSide::Upload, "Backup"), 0u);
}

TEST_F(TransferEngine, AThreadTakesJobsInTheListOrderAndParksThoseOfAnUnreachablePeer) {
  // The pool has no threads yet, so all three jobs are queued before any is taken.
  TMyFileDownload receiving(Config(kA, 0));  // no peer can be reached
  auto down = [&](auto job, const std::string& path) {
    job->PcID = kB;
    job->FilePath = "/remote" + path;
    job->DownloadPath = dir_ / "downloads" + path;
    job->FileSize = 10;
    PostJobAdd(JobSide::Download, std::move(job));
  };
  down(std::make_unique<TBackupSearchJobInfo>(), "/b");
  down(std::make_unique<TSourceSearchJobInfo>(), "/s");
  down(std::make_unique<TRestoreJobInfo>(), "/r");
  // Waiting for all three to be queued keeps the order of the lists fixed before the single thread
  // starts taking jobs.
  ASSERT_TRUE(WaitFor([&] { return jobs_->DownloadJobInfo.JobCount() == 3; }));
  receiving.SetThreadCount(1);
  ASSERT_TRUE(WaitFor([&] { return ListCount(JobSide::Download, "Offline") == 3; }));
  std::vector<std::string> parked;
  {
    auto guard = jobs_->LockData();
    auto& list = *jobs_->DownloadJobInfo.getJobList("Offline");
    for (std::size_t i = 0; i < list.Count(); ++i) {
      // Each entry of the Offline list wraps its pending job, so the type is read from the job
      // that getPendingJob returns.
      parked.push_back(JobInfoUtil::getPendingJob(*list.At(i))->getJobType());
    }
  }
  // The parked order is the reverse of the order the jobs were posted in.
  EXPECT_EQ(parked, (std::vector<std::string>{"Restore", "SourceSearch", "BackupSearch"}));
}

TEST_F(TransferEngine, RemovingAThreadEndsItsTransferAndKeepsThePartialFile) {
  TMyFileDownload receiving(Config(kB));
  receiving.SetThreadCount(1);
  auto [peer, mine] = SocketPair();
  receiving.AcceptSocket(std::move(mine));
  ASSERT_EQ(MySocketUtil::RevData(peer, milliseconds(3000)), "OK");
  // The announced size is three times 524288 bytes, far more than is ever sent, so the transfer
  // stays open.
  MySocketUtil::SendString(peer, Backup(kA, "/data/big.bin", 0, 3 * 524288));
  ASSERT_EQ(MySocketUtil::RevData(peer, milliseconds(3000)), "OK");
  MySocketUtil::SendString(peer, "0");   // no MD5
  MySocketUtil::SendString(peer, "OK");  // first read result
  // Only 1000 bytes arrive and then nothing, so the thread sits inside a chunk read when it is
  // removed.
  peer.SendAll(MakeBytes(1000));         // and then nothing more
  const std::string partial = PartialFile::PathOf(*CloudCopyDiskPath(cloud_, kA, "/data/big.bin"));
  ASSERT_TRUE(WaitFor([&] { return platform::PathExists(partial); }));

  // SetThreadCount(0) blocks until the removed thread's transfer has noticed and ended, which is
  // why the count is already 0 on the next line.
  receiving.SetThreadCount(0);  // returns once the transfer noticed and ended
  EXPECT_EQ(receiving.ThreadCount(), 0u);
  std::size_t got = 0;
  char byte = 0;
  // The acceptor closes its end when the transfer ends, so the peer reads Closed instead of timing
  // out.
  EXPECT_EQ(peer.ReadSome(&byte, 1, got, milliseconds(3000)), platform::ReadResult::Closed);
  // The partial file is kept so a later transfer can resume from its whole chunks.
  EXPECT_TRUE(platform::PathExists(partial));
}

}  // namespace
}  // namespace hw
