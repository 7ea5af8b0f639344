/*
 * Converts between jobs and transfer requests in both directions. getReqMsg picks the request
 * class from the job's dynamic class, and getJobInfo picks the job class from the request's. Each
 * fills the class-specific paths through the helpers below and then the shared fields. Both chains
 * test the classes in the same order: backup, file send, source search, share, backup search,
 * restore.
 */
#include "transfer/engine/transfer_job_msg_factory.h"

namespace hw::TransferJobMsgFactory {
namespace {

// An up request carries only the path of the file being sent.
template <class Req>
std::unique_ptr<Req> UpReq(const TUpJobInfo& job) {
  auto req = std::make_unique<Req>();
  req->iUpFilePath = job.UploadPath;
  return req;
}

// A down request carries the source file path and the requester's download path.
template <class Req>
std::unique_ptr<Req> DownReq(const TDownJobInfo& job) {
  auto req = std::make_unique<Req>();
  req->iFilePath = job.FilePath;
  req->iDownFilePath = job.DownloadPath;
  return req;
}

// Mirrors UpReq and restores the upload path from the request.
template <class Job>
std::unique_ptr<Job> UpJob(const TTransferUpReqMsg& req) {
  auto job = std::make_unique<Job>();
  job->UploadPath = req.iUpFilePath;
  return job;
}

// Mirrors DownReq and restores both paths from the request.
template <class Job>
std::unique_ptr<Job> DownJob(const TTransferDownReqMsg& req) {
  auto job = std::make_unique<Job>();
  job->FilePath = req.iFilePath;
  job->DownloadPath = req.iDownFilePath;
  return job;
}

}  // namespace

std::unique_ptr<TTransferReqMsg> getReqMsg(const TPendingJobInfo& job, const std::string& own_pc_id) {
  std::unique_ptr<TTransferReqMsg> req;
  if (const auto* backup = dynamic_cast<const TBackupJobInfo*>(&job)) {
    req = UpReq<TTransferBackupReqMsg>(*backup);
  } else if (const auto* send = dynamic_cast<const TFileSendJobInfo*>(&job)) {
    req = UpReq<TTransferFileSendReqMsg>(*send);
  } else if (const auto* search = dynamic_cast<const TSourceSearchJobInfo*>(&job)) {
    req = DownReq<TTransferSourceSearchReqMsg>(*search);
  } else if (const auto* share = dynamic_cast<const TShareJobInfo*>(&job)) {
    req = DownReq<TTransferShareReqMsg>(*share);
  } else if (const auto* backup_search = dynamic_cast<const TBackupSearchJobInfo*>(&job)) {
    // Backup search and restore also name the owner of the copy, which the acceptor compares with
    // the requester.
    auto down = DownReq<TTransferBackupSearchReqMsg>(*backup_search);
    down->iBackupFilePcID = backup_search->BackupFilePcID;
    req = std::move(down);
  } else if (const auto* restore = dynamic_cast<const TRestoreJobInfo*>(&job)) {
    auto down = DownReq<TTransferRestoreReqMsg>(*restore);
    down->iBackupFilePcID = restore->BackupFilePcID;
    req = std::move(down);
  }
  // A job class outside the chain yields null, and the shared fields are skipped.
  if (!req) return nullptr;
  // PcID is set to this computer, not to the job's peer, so the acceptor sees who is asking.
  req->iPcID = own_pc_id;
  req->iPosition = job.Position;
  req->iFileSize = job.FileSize;
  req->SetFileTime(job.FileTime);
  return req;
}

std::unique_ptr<TPendingJobInfo> getJobInfo(const TTransferReqMsg& request) {
  std::unique_ptr<TPendingJobInfo> job;
  if (const auto* backup = dynamic_cast<const TTransferBackupReqMsg*>(&request)) {
    job = UpJob<TBackupJobInfo>(*backup);
  } else if (const auto* send = dynamic_cast<const TTransferFileSendReqMsg*>(&request)) {
    job = UpJob<TFileSendJobInfo>(*send);
  } else if (const auto* search = dynamic_cast<const TTransferSourceSearchReqMsg*>(&request)) {
    job = DownJob<TSourceSearchJobInfo>(*search);
  } else if (const auto* share = dynamic_cast<const TTransferShareReqMsg*>(&request)) {
    job = DownJob<TShareJobInfo>(*share);
  } else if (const auto* backup_search = dynamic_cast<const TTransferBackupSearchReqMsg*>(&request)) {
    auto down = DownJob<TBackupSearchJobInfo>(*backup_search);
    down->BackupFilePcID = backup_search->iBackupFilePcID;
    job = std::move(down);
  } else if (const auto* restore = dynamic_cast<const TTransferRestoreReqMsg*>(&request)) {
    auto down = DownJob<TRestoreJobInfo>(*restore);
    down->BackupFilePcID = restore->iBackupFilePcID;
    job = std::move(down);
  }
  if (!job) return nullptr;
  // PcID becomes the requester's claimed id, which Accept later checks against the connecting
  // address.
  job->PcID = request.iPcID;
  job->Position = request.iPosition;
  job->FileSize = request.iFileSize;
  job->FileTime = request.getFileTime();
  return job;
}

}  // namespace hw::TransferJobMsgFactory
