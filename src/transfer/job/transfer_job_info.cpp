/*
 * Implements the job list operations and the queue set's lookup and scheduling. Each type word
 * maps to one owned list. getNextJobInfo scans the lists in a fixed priority and moves the front
 * job out to the caller. The helpers reach through a parked job to the pending job it wraps.
 */
#include "transfer/job/transfer_job_info.h"

#include <array>

namespace hw {

// The pointer is moved out before the erase, so the caller owns the job and only the emptied slot
// is erased; later jobs shift down one, so an index from an earlier Find is stale after a Take.
JobPtr TJobList::Take(std::size_t index) {
  if (index >= jobs_.size()) return nullptr;
  JobPtr job = std::move(jobs_[index]);
  jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(index));
  return job;
}

// A linear scan from the front, so among several matching jobs the earliest wins.
int TJobList::Find(const std::function<bool(const TJobInfo&)>& match) const {
  for (std::size_t i = 0; i < jobs_.size(); ++i) {
    if (match(*jobs_[i])) return static_cast<int>(i);
  }
  return -1;
}

TJobList* TTransferJobInfo::getJobList(std::string_view job_type) {
  if (job_type == JobTypeWord::Backup) return &BackupJobList;
  if (job_type == JobTypeWord::SourceSearch) return &SourceSearchJobList;
  if (job_type == JobTypeWord::BackupSearch) return &BackupSearchJobList;
  if (job_type == JobTypeWord::Restore) return &RestoreJobList;
  if (job_type == JobTypeWord::Offline) return &OfflineJobList;
  if (job_type == JobTypeWord::Accept) return &AcceptJobList;
  if (job_type == JobTypeWord::FileSend) return &SendJobList;
  if (job_type == JobTypeWord::FileShare) return &ShareJobList;
  return nullptr;
}

// For example, with Accept empty and FileSend holding two jobs, the first FileSend job is returned
// and one stays; OfflineJobList is not in the order, so parked jobs wait until moved to another
// list.
JobPtr TTransferJobInfo::getNextJobInfo() {
  // A waiting peer first, network backup last.
  const std::array<TJobList*, 7> order{&AcceptJobList,       &SendJobList,         &ShareJobList, &RestoreJobList,
                                       &SourceSearchJobList, &BackupSearchJobList, &BackupJobList};
  for (TJobList* list : order) {
    if (!list->Empty()) return list->Take(0);
  }
  return nullptr;
}

std::size_t TTransferJobInfo::JobCount() const {
  return BackupJobList.Count() + SourceSearchJobList.Count() + BackupSearchJobList.Count() + RestoreJobList.Count() +
         SendJobList.Count() + ShareJobList.Count() + AcceptJobList.Count() + OfflineJobList.Count();
}

namespace JobInfoUtil {

std::unique_ptr<TPendingJobInfo> getCloneJob(const TPendingJobInfo& job) { return job.Clone(); }

// The parked case is tested first because TOfflineJobInfo is not a TPendingJobInfo; an accept job
// fails both casts and gives null.
const TPendingJobInfo* getPendingJob(const TJobInfo& job) {
  if (const auto* parked = dynamic_cast<const TOfflineJobInfo*>(&job)) return parked->PendingJobInfo.get();
  return dynamic_cast<const TPendingJobInfo*>(&job);
}

}  // namespace JobInfoUtil

}  // namespace hw
