// The transfer thread pools: one upload side (MyFileUpload: its up jobs and
// the connections peers open to download) and one download side
// (MyFileDownload). Each pool is a data queue with one handler thread for its
// commands (thread count, run-all) and N transfer threads that take jobs of
// their side. Idle threads sleep on a condition variable with a wake count, so
// a wake between the empty check and the sleep is never lost. A thread that is
// removed (smaller count) or stopped reads "Delete" or "Exit", and its socket
// is shut down so the transfer ends at once. Thread-safe.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/change_queue/data_change.h"
#include "platform/tcp_socket.h"
#include "transfer/engine/transfer_access_rules.h"
#include "transfer/exchange/transfer_limits.h"
#include "transfer/job/transfer_job_info.h"
#include "transfer/job/transfer_pool_wake.h"

namespace hw {

class TMyFileTransfer;

struct TFileThreadInfo {
  std::thread::id ThreadID;
  std::string ThreadStatus;
  // The socket of the running transfer, shut down when the thread must stop.
  platform::TcpSocket* ActiveSocket = nullptr;
};

// One transfer thread; its destructor stops it and waits for it.
class TTransferHandleThread {
 public:
  explicit TTransferHandleThread(TMyFileTransfer& pool);
  ~TTransferHandleThread();
  TTransferHandleThread(const TTransferHandleThread&) = delete;
  TTransferHandleThread& operator=(const TTransferHandleThread&) = delete;

  void Start();
  void Terminate();
  std::thread::id getThreadID() const { return thread_.get_id(); }

 private:
  void Execute();

  TMyFileTransfer& pool_;
  std::atomic<bool> terminated_{false};
  std::thread thread_;
};

// What the pools need besides the jobs: limits and the access rules.
struct TTransferEngineConfig {
  TTransferLimits Limits;
  TTransferAccessRules Rules;
};

class TMyFileTransfer : public TMyDataChange, public TTransferPoolWake {
 public:
  TMyFileTransfer(JobSide side, TTransferEngineConfig config);
  ~TMyFileTransfer() override;

  JobSide getSide() const { return side_; }
  const TTransferEngineConfig& getConfig() const { return config_; }

  // An accepted connection: queued as an accept job unless 10 already wait
  // (then closed). The pool's threads are woken.
  void AcceptSocket(platform::TcpSocket socket);

  // The calling thread's status; "Delete" when it is not one of this pool's threads.
  std::string getThreadStatus() const;
  // Marks the calling thread's running transfer socket (null when it ends).
  void SetActiveSocket(platform::TcpSocket* socket);

  // Posts a thread-count change (1..10) to the pool's queue.
  void PostThreadCount(int count);
  // TTransferPoolWake: posts a run-all to the pool's queue.
  void WakeAll() override;
  // Wakes every idle thread now (what the run-all command does).
  void RunAll();

  // Brings the thread count to `count` (on the pool's queue).
  void SetThreadCount(int count);
  std::size_t ThreadCount() const;

  // Shutdown: the queue stops, every thread reads "Exit", transfers end, threads join.
  void StopTransfer();

  // Handles one job on the calling transfer thread.
  virtual void HandleJob(JobPtr job) = 0;

 private:
  friend class TTransferHandleThread;
  // The side's next job; without one, blocks until a wake, termination or stop.
  JobPtr TakeJobOrWait(const std::atomic<bool>& terminated);
  void RemoveThreadInfo(std::thread::id id);

  JobSide side_;
  TTransferEngineConfig config_;
  std::vector<std::unique_ptr<TTransferHandleThread>> TransferFileThreadList;
  mutable std::mutex ContolLock;
  std::vector<TFileThreadInfo> FileThreadInfoList;
  std::mutex wake_lock_;
  std::condition_variable wake_;
  std::uint64_t wake_count_ = 0;
  bool stopped_ = false;
};

class TMyFileUpload : public TMyFileTransfer {
 public:
  explicit TMyFileUpload(TTransferEngineConfig config);
  ~TMyFileUpload() override;
  void HandleJob(JobPtr job) override;
};

class TMyFileDownload : public TMyFileTransfer {
 public:
  explicit TMyFileDownload(TTransferEngineConfig config);
  ~TMyFileDownload() override;
  void HandleJob(JobPtr job) override;
};

// Marks a socket as the calling thread's running transfer for its lifetime,
// so a stop can shut it down; must end before the socket does.
class TActiveSocketScope {
 public:
  TActiveSocketScope(TMyFileTransfer& pool, platform::TcpSocket& socket) : pool_(pool) {
    pool_.SetActiveSocket(&socket);
  }
  ~TActiveSocketScope() { pool_.SetActiveSocket(nullptr); }
  TActiveSocketScope(const TActiveSocketScope&) = delete;
  TActiveSocketScope& operator=(const TActiveSocketScope&) = delete;

 private:
  TMyFileTransfer& pool_;
};

inline TMyFileUpload* MyFileUpload = nullptr;
inline TMyFileDownload* MyFileDownload = nullptr;

// Pool commands, run on the pool's own queue.
class TFileThreadChangeInfo {
 public:
  virtual ~TFileThreadChangeInfo() = default;
  virtual void Update(TMyFileTransfer& pool) = 0;
};

class TFileThreadCountChangeInfo : public TFileThreadChangeInfo {
 public:
  explicit TFileThreadCountChangeInfo(int thread_count) : ThreadCount(thread_count) {}
  void Update(TMyFileTransfer& pool) override { pool.SetThreadCount(ThreadCount); }
  int ThreadCount;
};

class TFileThreadRunAllInfo : public TFileThreadChangeInfo {
 public:
  void Update(TMyFileTransfer& pool) override { pool.RunAll(); }
};

// Binds a pool command to its pool.
class TTreanferFileThreadChangeInfo : public TChangeInfo {
 public:
  TTreanferFileThreadChangeInfo(TMyFileTransfer& pool, std::unique_ptr<TFileThreadChangeInfo> change)
      : pool_(pool), change_(std::move(change)) {}
  void Update() override { change_->Update(pool_); }

 private:
  TMyFileTransfer& pool_;
  std::unique_ptr<TFileThreadChangeInfo> change_;
};

}  // namespace hw
