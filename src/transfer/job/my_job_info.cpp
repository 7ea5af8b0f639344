#include "transfer/job/my_job_info.h"

#include "transfer/job/transfer_pool_wake.h"

namespace hw {

void TJobQueueChangeInfo::Update() {
  TMyJobInfo* jobs = jobs_ != nullptr ? jobs_ : MyJobInfo;
  if (jobs != nullptr) UpdateJob(*jobs);
}

TMyJobInfo::TMyJobInfo() { AddThread(1); }

TMyJobInfo::~TMyJobInfo() {
  IsTransfer = false;
  ClearThread();
}

void TMyJobInfo::AddChange(ChangePtr command) {
  if (auto* job_change = dynamic_cast<TJobQueueChangeInfo*>(command.get())) job_change->jobs_ = this;
  TMyDataChange::AddChange(std::move(command));
}

JobPtr TMyJobInfo::TakeNextJob(JobSide side) {
  const auto guard = LockData();
  return getSide(side).getNextJobInfo();
}

bool TMyJobInfo::AddAcceptJob(JobSide side, platform::TcpSocket socket) {
  {
    const auto guard = LockData();
    TTransferJobInfo& transfer = getSide(side);
    // The socket closes as it goes out of scope.
    if (!transfer.CheckAcceptJob()) return false;
    transfer.AcceptJobList.Add(std::make_unique<TAcceptJobInfo>(std::move(socket)));
  }
  // A peer waits on the line: an idle thread must notice at once.
  TTransferPoolWake* wake = side == JobSide::Upload ? MyFileUploadWake : MyFileDownloadWake;
  if (IsTransfer && wake != nullptr) wake->WakeAll();
  return true;
}

}  // namespace hw
