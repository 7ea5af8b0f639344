/*
 * Turns network backup's requests into transfer rows and job changes. Each new or saved backup
 * upload adds a row under "UpPend" and posts an add-job change to MyJobInfo; an upload read from
 * the state file is wrapped as an offline job that waits for its holder. A holder coming online is
 * forwarded as an online change, and a withdrawn upload is removed by a remove handle that reports
 * the Backup job type. The job posts are dropped while MyJobInfo is null.
 */
#include "app/transfer_backup_hooks.h"

#include <memory>
#include <string>

#include "transfer/job/job_change_infos.h"
#include "transfer/job/job_control.h"
#include "transfer/job/my_job_info.h"
#include "transfer/job/transfer_job_info.h"
#include "ui/model/transfer_face_posts.h"

namespace hw {

namespace {

constexpr const char* kUpPend = "UpPend";
constexpr const char* kBackupType = "Backup";

// `position` is the byte offset the upload starts from: 0 for a new upload, the saved offset for
// one read from the state file.
std::unique_ptr<TBackupJobInfo> BackupJob(const std::string& pc_id, const std::string& path, std::int64_t position,
                                          std::int64_t size, DateTime time) {
  auto job = std::make_unique<TBackupJobInfo>();
  job->PcID = pc_id;
  job->UploadPath = path;
  job->Position = position;
  job->FileSize = size;
  job->FileTime = time;
  return job;
}

void PostUploadJob(JobPtr job) {
  if (MyJobInfo == nullptr) return;
  MyJobInfo->AddChange(std::make_unique<TUploadJobChangeInfo>(std::make_unique<TJobAddInfo>(std::move(job))));
}

class TBackupJobRemoveHandle : public TTransferUpJobRemoveHandle {
 public:
  using TTransferUpJobRemoveHandle::TTransferUpJobRemoveHandle;

 protected:
  std::string getJobType() const override { return std::string(JobTypeWord::Backup); }
};

}  // namespace

void TTransferBackupHooks::QueueBackupUpload(const TBackupUploadJob& job) {
  // A new upload starts at position 0 with the status "Waiting".
  PostTransferRowAdd({kUpPend, job.PcID, job.FilePath, job.PcName, job.FileSize, 0, kBackupType, "Waiting", false});
  PostUploadJob(BackupJob(job.PcID, job.FilePath, 0, job.FileSize, job.FileTime));
}

void TTransferBackupHooks::TransferJobOnline(const std::string& pc_id) {
  if (MyJobInfo != nullptr) MyJobInfo->AddChange(std::make_unique<TTransferJobOnlineInfo>(pc_id));
}

void TTransferBackupHooks::AddOfflineUpload(const TBackupOfflineUpload& upload) {
  // Read at start-up, before any computer is online: parked until its holder returns.
  PostTransferRowAdd({kUpPend, upload.PcID, upload.FilePath, upload.PcName, upload.FileSize, upload.Position,
                      kBackupType, "Offline", false});
  // Keeps the saved position, and is wrapped in an offline job instead of being posted as a ready
  // one.
  PostUploadJob(std::make_unique<TOfflineJobInfo>(
      BackupJob(upload.PcID, upload.FilePath, upload.Position, upload.FileSize, upload.FileTime)));
}

void TTransferBackupHooks::RemoveOfflineUpload(const std::string& pc_id, const std::string& path) {
  // Runs the removal at once through the handle, with no check of MyJobInfo here.
  TBackupJobRemoveHandle(path, pc_id).Update();
}

}  // namespace hw
