// The commands of the job queue: add, find and remove a job on one side, and
// release the jobs parked for a computer that came online. Each command is
// owned by the queue it is posted to and runs once under its data lock.
#pragma once

#include <memory>
#include <string>

#include "transfer/job/my_job_info.h"
#include "transfer/job/transfer_job_info.h"

namespace hw {

// One change of one side's lists; run by a TTransferJobChangeInfo.
class TJobWriteInfo {
 public:
  virtual ~TJobWriteInfo() = default;
  void SetTransferJobInfo(TTransferJobInfo& transfer) { TransferJobInfo = &transfer; }
  virtual void Update() = 0;
  virtual bool IsAdd() const { return false; }

 protected:
  // Resolves JobList from a type word; false (JobList null) for unknown words.
  bool ResolveJobList(const std::string& job_type);

  TTransferJobInfo* TransferJobInfo = nullptr;
  TJobList* JobList = nullptr;
};

class TJobAddInfo : public TJobWriteInfo {
 public:
  // `is_insert` puts the job at the front of its list.
  explicit TJobAddInfo(JobPtr job, bool is_insert = false) : JobInfo(std::move(job)), IsInsert(is_insert) {}
  void Update() override;
  bool IsAdd() const override { return true; }

 private:
  JobPtr JobInfo;
  bool IsInsert;
};

// Finds the first job of `job_type`'s list with this peer and load path; in
// the "Offline" list the parked job is compared and the wrapper is the result.
class TJobChangeInfo : public TJobWriteInfo {
 public:
  TJobChangeInfo(std::string job_type, std::string pc_id, std::string transfer_path)
      : JobType(std::move(job_type)), PcID(std::move(pc_id)), TransferPath(std::move(transfer_path)) {}
  void Update() override { FindJob(); }

  int JobIndex = -1;
  TJobInfo* JobInfo = nullptr;

 protected:
  // Searches JobType's list; true when found (JobList, JobIndex, JobInfo set).
  bool FindJob();
  // Searches `list` for a job of `wanted_type` (any when empty), unwrapping parked jobs.
  bool FindIn(TJobList& list, const std::string& wanted_type);

  std::string JobType;
  std::string PcID;
  std::string TransferPath;
};

// Removes and frees the found job. The job may have been parked or released
// since the caller looked at its peer, so a job of a pending type is also
// looked for among the parked ones, and a parked one in every pending list.
class TJobRemoveInfo : public TJobChangeInfo {
 public:
  using TJobChangeInfo::TJobChangeInfo;
  void Update() override;
};

// Runs a write on one side; after an add while transfers run, wakes that
// side's pool (transfer_pool_wake.h).
class TTransferJobChangeInfo : public TJobQueueChangeInfo {
 public:
  TTransferJobChangeInfo(JobSide side, std::unique_ptr<TJobWriteInfo> write)
      : Side(side), JobWriteInfo(std::move(write)) {}
  void UpdateJob(TMyJobInfo& jobs) override;

 private:
  JobSide Side;
  std::unique_ptr<TJobWriteInfo> JobWriteInfo;
};

class TUploadJobChangeInfo : public TTransferJobChangeInfo {
 public:
  explicit TUploadJobChangeInfo(std::unique_ptr<TJobWriteInfo> write)
      : TTransferJobChangeInfo(JobSide::Upload, std::move(write)) {}
};

class TDownloadJobChangeInfo : public TTransferJobChangeInfo {
 public:
  explicit TDownloadJobChangeInfo(std::unique_ptr<TJobWriteInfo> write)
      : TTransferJobChangeInfo(JobSide::Download, std::move(write)) {}
};

// Moves every job parked for `OnlinePcID` on one side back to the front of
// its list, keeping their order.
class TOnlineJobHandle {
 public:
  TOnlineJobHandle(TMyJobInfo& jobs, JobSide side, std::string online_pc_id)
      : jobs_(jobs), side_(side), OnlinePcID(std::move(online_pc_id)) {}
  void Update();

 private:
  TMyJobInfo& jobs_;
  JobSide side_;
  std::string OnlinePcID;
};

class TUploadOnlineJobHandle : public TOnlineJobHandle {
 public:
  TUploadOnlineJobHandle(TMyJobInfo& jobs, std::string pc_id)
      : TOnlineJobHandle(jobs, JobSide::Upload, std::move(pc_id)) {}
};

class TDownloadOnlineJobHandle : public TOnlineJobHandle {
 public:
  TDownloadOnlineJobHandle(TMyJobInfo& jobs, std::string pc_id)
      : TOnlineJobHandle(jobs, JobSide::Download, std::move(pc_id)) {}
};

// A computer came online: its parked jobs of both sides go back to work.
class TTransferJobOnlineInfo : public TJobQueueChangeInfo {
 public:
  explicit TTransferJobOnlineInfo(std::string online_pc_id) : OnlinePcID(std::move(online_pc_id)) {}
  void UpdateJob(TMyJobInfo& jobs) override;

 private:
  std::string OnlinePcID;
};

// Posting helpers; dropped while there is no MyJobInfo.
void PostJobChange(JobSide side, std::unique_ptr<TJobWriteInfo> write);
void PostJobAdd(JobSide side, JobPtr job, bool is_insert = false);
void PostJobRemove(JobSide side, std::string job_type, std::string pc_id, std::string transfer_path);

}  // namespace hw
