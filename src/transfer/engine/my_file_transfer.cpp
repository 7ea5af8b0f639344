/*
 * A pool of transfer threads for one job side. Each TTransferHandleThread loops on TakeJobOrWait
 * and passes jobs to the subclass's HandleJob. FileThreadInfoList, under ContolLock, holds each
 * thread's status and running socket, so removing or stopping a thread can end its transfer at
 * once. Sleep and wake use wake_count_ under wake_lock_: a thread records the count before it
 * looks for a job, and RunAll raises it, so a wake arriving during the lookup still ends the wait.
 * Thread counts and run-all go through the pool's change queue.
 */
#include "transfer/engine/my_file_transfer.h"

#include <algorithm>

#include "transfer/exchange/transfer_words.h"
#include "transfer/job/my_job_info.h"

namespace hw {
namespace {

namespace W = TransferWords;

// Upper bound of the clamp in SetThreadCount.
constexpr int kMaxThreadCount = 10;

}  // namespace

TTransferHandleThread::TTransferHandleThread(TMyFileTransfer& pool) : pool_(pool) {}

TTransferHandleThread::~TTransferHandleThread() {
  // Setting terminated_ and notifying under wake_lock_ keeps a thread about to sleep from missing
  // the wake; the join then waits for the job it is running.
  Terminate();
  if (thread_.joinable()) thread_.join();
}

void TTransferHandleThread::Start() { thread_ = std::thread([this] { Execute(); }); }

void TTransferHandleThread::Terminate() {
  terminated_ = true;
  std::lock_guard lock(pool_.wake_lock_);
  pool_.wake_.notify_all();
}

void TTransferHandleThread::Execute() {
  while (!terminated_) {
    JobPtr job = pool_.TakeJobOrWait(terminated_);
    // A null job means a wake, termination or stop; the loop rechecks terminated_.
    if (!job) continue;
    try {
      pool_.HandleJob(std::move(job));
    } catch (...) {
      // One failed transfer must not take the thread with it.
    }
    // No pause between jobs: with many small files it would dominate the
    // time, and every path that queues a job again already waits first.
  }
}

TMyFileTransfer::TMyFileTransfer(JobSide side, TTransferEngineConfig config)
    : side_(side), config_(std::move(config)) {
  AddThread(1);
}

TMyFileTransfer::~TMyFileTransfer() { StopTransfer(); }

void TMyFileTransfer::AcceptSocket(platform::TcpSocket socket) {
  // A refused or unqueued socket goes no further here.
  if (MyJobInfo == nullptr || !MyJobInfo->AddAcceptJob(side_, std::move(socket))) return;
  // The job side wakes through the installed pointer; waking here as well
  // keeps an accepted peer from waiting when no pointer is installed.
  RunAll();
}

std::string TMyFileTransfer::getThreadStatus() const {
  const auto id = std::this_thread::get_id();
  std::lock_guard lock(ContolLock);
  for (const auto& info : FileThreadInfoList) {
    if (info.ThreadID == id) return info.ThreadStatus;
  }
  // Threads no longer listed, whether removed or cleared at stop, read Delete, so their transfers
  // stop at the next ContinueCheck.
  return std::string(W::kThreadDelete);
}

void TMyFileTransfer::SetActiveSocket(platform::TcpSocket* socket) {
  const auto id = std::this_thread::get_id();
  std::lock_guard lock(ContolLock);
  for (auto& info : FileThreadInfoList) {
    if (info.ThreadID != id) continue;
    info.ActiveSocket = socket;
    // Stopped while it was setting up: the new socket ends at once too.
    if (socket != nullptr && info.ThreadStatus != W::kThreadRun) socket->Shutdown();
    return;
  }
  // The calling thread is no longer listed, so its new socket is shut down at once.
  if (socket != nullptr) socket->Shutdown();
}

void TMyFileTransfer::PostThreadCount(int count) {
  AddChange(std::make_unique<TTreanferFileThreadChangeInfo>(*this, std::make_unique<TFileThreadCountChangeInfo>(count)));
}

void TMyFileTransfer::WakeAll() {
  AddChange(std::make_unique<TTreanferFileThreadChangeInfo>(*this, std::make_unique<TFileThreadRunAllInfo>()));
}

void TMyFileTransfer::RunAll() {
  std::lock_guard lock(wake_lock_);
  ++wake_count_;
  wake_.notify_all();
}

JobPtr TMyFileTransfer::TakeJobOrWait(const std::atomic<bool>& terminated) {
  // A stopped pool hands out no jobs; its threads sleep only until they are terminated.
  std::uint64_t seen = 0;
  {
    std::unique_lock lock(wake_lock_);
    if (stopped_) {
      wake_.wait(lock, [&] { return terminated.load(); });
      return nullptr;
    }
    // Recorded before the job lookup, so a RunAll during TakeNextJob changes wake_count_ and the
    // wait below returns at once.
    seen = wake_count_;
  }
  if (MyJobInfo != nullptr) {
    if (JobPtr job = MyJobInfo->TakeNextJob(side_)) return job;
  }
  std::unique_lock lock(wake_lock_);
  wake_.wait(lock, [&] { return wake_count_ != seen || terminated.load() || stopped_; });
  return nullptr;
}

void TMyFileTransfer::SetThreadCount(int count) {
  // Example: 12 becomes 10, and -1 becomes 0.
  count = std::clamp(count, 0, kMaxThreadCount);
  auto guard = LockData();
  // After a stop, no thread is created or removed.
  if (stopped_) return;
  while (static_cast<int>(TransferFileThreadList.size()) < count) {
    auto thread = std::make_unique<TTransferHandleThread>(*this);
    {
      // The thread reads its status under this lock: it waits until it is listed.
      std::lock_guard lock(ContolLock);
      thread->Start();
      FileThreadInfoList.push_back({thread->getThreadID(), std::string(W::kThreadRun), nullptr});
    }
    TransferFileThreadList.push_back(std::move(thread));
  }
  while (static_cast<int>(TransferFileThreadList.size()) > count) {
    auto thread = std::move(TransferFileThreadList.back());
    TransferFileThreadList.pop_back();
    // The info goes first, so the thread reads Delete and its socket is shut. The reset then
    // terminates and joins it, waiting for its job to return.
    RemoveThreadInfo(thread->getThreadID());
    thread.reset();
  }
}

void TMyFileTransfer::RemoveThreadInfo(std::thread::id id) {
  std::lock_guard lock(ContolLock);
  const auto it = std::find_if(FileThreadInfoList.begin(), FileThreadInfoList.end(),
                               [&](const TFileThreadInfo& info) { return info.ThreadID == id; });
  if (it == FileThreadInfoList.end()) return;
  if (it->ActiveSocket != nullptr) it->ActiveSocket->Shutdown();
  FileThreadInfoList.erase(it);
}

std::size_t TMyFileTransfer::ThreadCount() const {
  auto guard = LockData();
  return TransferFileThreadList.size();
}

void TMyFileTransfer::StopTransfer() {
  // Order: statuses become Exit and sockets shut, then stopped_ releases every sleeper, then the
  // threads are joined.
  ClearThread();
  {
    std::lock_guard lock(ContolLock);
    for (auto& info : FileThreadInfoList) {
      info.ThreadStatus = W::kThreadExit;
      if (info.ActiveSocket != nullptr) info.ActiveSocket->Shutdown();
    }
  }
  {
    std::lock_guard lock(wake_lock_);
    stopped_ = true;
    wake_.notify_all();
  }
  std::vector<std::unique_ptr<TTransferHandleThread>> threads;
  {
    auto guard = LockData();
    threads.swap(TransferFileThreadList);
  }
  // Threads are joined after LockData is released; the swap took them out of the list under it.
  threads.clear();
  std::lock_guard lock(ContolLock);
  FileThreadInfoList.clear();
}

}  // namespace hw
