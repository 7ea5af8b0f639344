// The job queues of both transfer sides: a data queue with one handler thread
// whose commands change the lists under the data lock. The transfer threads
// take jobs and queue accepted connections through the locked helpers below.
// Thread-safe. One process-wide instance, MyJobInfo, owned by the transfer
// area's objects.
#pragma once

#include <atomic>
#include <memory>

#include "core/change_queue/data_change.h"
#include "platform/tcp_socket.h"
#include "transfer/job/transfer_job_info.h"

namespace hw {

class TMyJobInfo;

// Base of the job queue's commands. TMyJobInfo::AddChange binds each to the
// queue it is posted to; one run without that binding works on MyJobInfo.
class TJobQueueChangeInfo : public TChangeInfo {
 public:
  void Update() final;
  // Runs under the data lock of `jobs`.
  virtual void UpdateJob(TMyJobInfo& jobs) = 0;

 private:
  friend class TMyJobInfo;
  TMyJobInfo* jobs_ = nullptr;
};

class TMyJobInfo : public TMyDataChange {
 public:
  TMyJobInfo();
  ~TMyJobInfo() override;

  void AddChange(ChangePtr command) override;

  // True from creation; false once shutdown began (no more pool wake-ups).
  std::atomic<bool> IsTransfer{true};
  // Under the data lock only.
  TTransferJobInfo UploadJobInfo;
  TTransferJobInfo DownloadJobInfo;

  TTransferJobInfo& getSide(JobSide side) { return side == JobSide::Upload ? UploadJobInfo : DownloadJobInfo; }

  // Takes the side's next job under the data lock; null when none waits.
  JobPtr TakeNextJob(JobSide side);
  // Queues an accepted connection on the side (and wakes its pool) unless
  // kMaxAcceptJobs already wait; then the socket is closed and false returned.
  bool AddAcceptJob(JobSide side, platform::TcpSocket socket);
};

inline TMyJobInfo* MyJobInfo = nullptr;

}  // namespace hw
