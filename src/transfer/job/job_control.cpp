/*
 * Runs the add and remove handles. An add reads the peer's name and online state from the registry
 * and asks the subclass for the root, row path, file type and a new job. It posts the transfer row
 * as Waiting or Offline, then posts the job to its side's queue, wrapped as a parked job when the
 * peer is offline. A remove drops the row and posts a job removal by type, peer and path.
 */
#include "transfer/job/job_control.h"

#include "net/registry/my_net_pc_info.h"
#include "transfer/job/job_change_infos.h"
#include "ui/model/transfer_face_posts.h"

namespace hw {

void TTransferJobAddHandle::SetFileInfo(DateTime file_time, std::int64_t position, std::int64_t file_size) {
  FileTime = file_time;
  Position = position;
  FileSize = file_size;
}

void TTransferJobAddHandle::Update() {
  DesPcName = MyNetPcInfo != nullptr ? MyNetPcInfo->ReadPcName(DesPcID) : DesPcID;
  // With no registry, the peer counts as offline, so the row shows Offline and the job is parked.
  DesPcIsOnline = MyNetPcInfo != nullptr && MyNetPcInfo->ReadPcOnline(DesPcID);
  RootID = getRootID();
  PendFilePath = getPendFilePath();
  FileType = getFileType();

  std::unique_ptr<TPendingJobInfo> job = CreateJob();

  TTransferRowInfo row;
  row.RootID = RootID;
  row.PcID = DesPcID;
  row.FilePath = PendFilePath;
  row.PcName = DesPcName;
  row.FileSize = FileSize;
  row.Position = Position;
  row.FileType = FileType;
  row.FileStatus = std::string(DesPcIsOnline ? TransferStatusWord::Waiting : TransferStatusWord::Offline);
  PostTransferRowAdd(std::move(row));

  job->PcID = DesPcID;
  job->Position = Position;
  job->FileSize = FileSize;
  job->FileTime = FileTime;
  // A parked job stays in its wrapper until TOnlineJobHandle releases that peer's jobs when it
  // comes online.
  JobPtr queued = DesPcIsOnline ? JobPtr(std::move(job)) : std::make_unique<TOfflineJobInfo>(std::move(job));
  PostJobAdd(getSide(), std::move(queued));
}

std::string TTransferUploadJobAddHandle::getRootID() const { return std::string(TransferRootID::UpPend); }

std::string TTransferFileSendJobAddHandle::getFileType() const { return std::string(TransferFileType::Transfer); }

std::unique_ptr<TPendingJobInfo> TTransferFileSendJobAddHandle::CreateJob() const {
  auto job = std::make_unique<TFileSendJobInfo>();
  job->UploadPath = FilePath;
  return job;
}

std::string TTransferDownloadJobAddHandle::getRootID() const { return std::string(TransferRootID::DownPend); }

std::string TTransferShareJobAddHandle::getFileType() const { return std::string(TransferFileType::Share); }

std::unique_ptr<TPendingJobInfo> TTransferShareJobAddHandle::CreateJob() const {
  auto job = std::make_unique<TShareJobInfo>();
  job->FilePath = FilePath;
  job->DownloadPath = DownFilePath;
  return job;
}

void TTransferJobRemoveHandle::Update() {
  // The row and job removals are posted separately, to the face side and to the job queue, and
  // neither is waited for.
  RootID = getRootID();
  JobType = getJobType();
  PostTransferRowRemove(RootID, DesPcID, FilePath);
  // The job's own type: the remove also looks among the parked jobs, so it
  // holds whether the peer went offline or came back meanwhile.
  PostJobRemove(getSide(), JobType, DesPcID, FilePath);
}

std::string TTransferUpJobRemoveHandle::getRootID() const { return std::string(TransferRootID::UpPend); }

std::string TTransferDownJobRemoveHandle::getRootID() const { return std::string(TransferRootID::DownPend); }

}  // namespace hw
