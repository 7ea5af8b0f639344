/*
 * Implements the job queue commands; each runs on the queue's handler thread with the data lock
 * held. TTransferJobChangeInfo binds a write to one side before it runs. Adds place a job at the
 * back or front of the list its type names. Removes search by peer and load path, falling back to
 * the parked or pending lists when the job has moved between them. Adds and online releases then
 * wake that side's transfer pool so idle threads pick up the work.
 */
#include "transfer/job/job_change_infos.h"

#include <array>
#include <vector>

#include "transfer/job/transfer_pool_wake.h"

namespace hw {

bool TJobWriteInfo::ResolveJobList(const std::string& job_type) {
  // Requires SetTransferJobInfo first; with no side set, the list stays null and the command does
  // nothing.
  JobList = TransferJobInfo != nullptr ? TransferJobInfo->getJobList(job_type) : nullptr;
  return JobList != nullptr;
}

void TJobAddInfo::Update() {
  // With a null job or an unknown type, the job stays owned by this command and is freed with it.
  if (!JobInfo || !ResolveJobList(JobInfo->getJobType())) return;
  if (IsInsert) {
    JobList->Insert(std::move(JobInfo));
  } else {
    JobList->Add(std::move(JobInfo));
  }
}

bool TJobChangeInfo::FindIn(TJobList& list, const std::string& wanted_type) {
  const int index = list.Find([&](const TJobInfo& job) {
    const TPendingJobInfo* pending = JobInfoUtil::getPendingJob(job);
    if (pending == nullptr) return false;
    // For a wrapper in the Offline list, the job compared here is the parked one, while the index
    // and JobInfo still name the wrapper in the list.
    if (!wanted_type.empty() && pending->getJobType() != wanted_type) return false;
    return pending->PcID == PcID && pending->getLoadPath() == TransferPath;
  });
  if (index < 0) return false;
  JobList = &list;
  JobIndex = index;
  JobInfo = list.At(static_cast<std::size_t>(index));
  return true;
}

bool TJobChangeInfo::FindJob() {
  JobIndex = -1;
  JobInfo = nullptr;
  if (!ResolveJobList(JobType)) return false;
  return FindIn(*JobList, {});
}

void TJobRemoveInfo::Update() {
  bool found = FindJob();
  // JobList is set only when the type word was known, so an unknown type removes nothing.
  if (!found && TransferJobInfo != nullptr && JobList != nullptr) {
    if (JobType == JobTypeWord::Offline) {
      // Released since: look in every pending list.
      TTransferJobInfo& t = *TransferJobInfo;
      const std::array<TJobList*, 6> lists{&t.SendJobList,         &t.ShareJobList,        &t.RestoreJobList,
                                           &t.SourceSearchJobList, &t.BackupSearchJobList, &t.BackupJobList};
      for (TJobList* list : lists) {
        // A hit repoints JobList at that list, so the Take below works on the list where the job
        // was found.
        if ((found = FindIn(*list, {}))) break;
      }
    } else if (JobType != JobTypeWord::Accept) {
      // Parked since.
      found = FindIn(TransferJobInfo->OfflineJobList, JobType);
    }
  }
  if (found) JobList->Take(static_cast<std::size_t>(JobIndex));
  JobInfo = nullptr;
}

void TTransferJobChangeInfo::UpdateJob(TMyJobInfo& jobs) {
  if (!JobWriteInfo) return;
  JobWriteInfo->SetTransferJobInfo(jobs.getSide(Side));
  JobWriteInfo->Update();
  if (!JobWriteInfo->IsAdd() || !jobs.IsTransfer) return;
  TTransferPoolWake* wake = Side == JobSide::Upload ? MyFileUploadWake : MyFileDownloadWake;
  if (wake != nullptr) wake->WakeAll();
}

void TOnlineJobHandle::Update() {
  TTransferJobInfo& transfer = jobs_.getSide(side_);
  TJobList& parked = transfer.OfflineJobList;
  bool released_any = false;
  // From the last to the first, each to the front: they keep their order.
  // Moved right here rather than through a later add, so that a remove queued
  // meanwhile still finds the job.
  for (std::size_t i = parked.Count(); i-- > 0;) {
    // Going from the end and inserting each at the front keeps order: parked A, B, C end up as A,
    // B, C ahead of the list's older jobs.
    auto* wrapper = dynamic_cast<TOfflineJobInfo*>(parked.At(i));
    if (wrapper == nullptr || !wrapper->PendingJobInfo || wrapper->PendingJobInfo->PcID != OnlinePcID) continue;
    JobPtr released = std::move(wrapper->PendingJobInfo);
    parked.Take(i);
    TJobList* home = transfer.getJobList(released->getJobType());
    if (home == nullptr) continue;
    home->Insert(std::move(released));
    released_any = true;
  }
  if (!released_any || !jobs_.IsTransfer) return;
  TTransferPoolWake* wake = side_ == JobSide::Upload ? MyFileUploadWake : MyFileDownloadWake;
  if (wake != nullptr) wake->WakeAll();
}

void TTransferJobOnlineInfo::UpdateJob(TMyJobInfo& jobs) {
  TUploadOnlineJobHandle(jobs, OnlinePcID).Update();
  TDownloadOnlineJobHandle(jobs, OnlinePcID).Update();
}

void PostJobChange(JobSide side, std::unique_ptr<TJobWriteInfo> write) {
  if (MyJobInfo == nullptr) return;
  MyJobInfo->AddChange(std::make_unique<TTransferJobChangeInfo>(side, std::move(write)));
}

void PostJobAdd(JobSide side, JobPtr job, bool is_insert) {
  PostJobChange(side, std::make_unique<TJobAddInfo>(std::move(job), is_insert));
}

void PostJobRemove(JobSide side, std::string job_type, std::string pc_id, std::string transfer_path) {
  PostJobChange(side, std::make_unique<TJobRemoveInfo>(std::move(job_type), std::move(pc_id),
                                                       std::move(transfer_path)));
}

}  // namespace hw
