/*
 * Implements the handlers both pools run for each job. TTransferJobHandle inspects the job's
 * dynamic class and builds one of two handlers: an acceptor around a socket a peer opened, or an
 * initiator that owns a pending job. It then runs that handler once. Initiators build the file
 * info, drop the job's pending row, connect to the peer, read the peer's free-thread reply and
 * send the request. Acceptors answer "OK", read and check the request, and refuse it through
 * TransferRefuse when the check fails. Both end in RunTransfer, which picks a sender or receiver
 * by file type and pool side. The two pools at the bottom install themselves in the shared
 * pointers while they live and pass every job to TTransferJobHandle.
 */
#include "transfer/engine/transfer_file_handles.h"

#include "backup/backup_handles.h"
#include "backup/backup_posts.h"
#include "backup/backup_xml.h"
#include "net/identity/group_secret.h"
#include "net/tcp/my_socket_util.h"
#include "net/tcp/my_tcp_conn.h"
#include "transfer/crypt/transfer_util.h"
#include "transfer/download/rev_backup_file_handle.h"
#include "transfer/engine/my_file_transfer.h"
#include "transfer/engine/transfer_file_info_find.h"
#include "transfer/engine/transfer_job_msg_factory.h"
#include "transfer/exchange/transfer_rows.h"
#include "transfer/exchange/transfer_words.h"
#include "transfer/job/job_change_infos.h"
#include "transfer/request/transfer_req_factory.h"
#include "transfer/upload/send_backup_file_handle.h"

namespace hw {
namespace {

namespace W = TransferWords;

// Picks the sending handle by file type, and only a backup sender gets the rules' BackupSource
// reader. Every other type, "Restore" and "Search" included, falls to the plain TSendFileHandle.
std::unique_ptr<TSendFileHandle> NewSender(const std::string& file_type, const TTransferAccessRules& rules) {
  if (file_type == W::kTypeBackup) {
    auto sender = std::make_unique<TSendBackupFileHandle>();
    sender->SetSourceReads(rules.BackupSource);
    return sender;
  }
  if (file_type == W::kTypeTransfer) return std::make_unique<TSendTransferFileHandle>();
  if (file_type == W::kTypeShare) return std::make_unique<TSendShareFileHandle>();
  return std::make_unique<TSendFileHandle>();
}

// Picks the receiving handle by file type, and only the backup receiver needs the cloud path and
// the space reader. Any type not listed gets TRevSearchDownFileHandle.
std::unique_ptr<TRevFileHandle> NewReceiver(const std::string& file_type, const std::string& cloud_path,
                                            const TTransferAccessRules& rules) {
  if (file_type == W::kTypeBackup) {
    auto receiver = std::make_unique<TRevBackupFileHandle>();
    receiver->SetCloudPath(cloud_path);
    receiver->SetSpaceReader(rules.CloudSpace);
    return receiver;
  }
  if (file_type == W::kTypeTransfer) return std::make_unique<TRevTransferFileHandle>();
  if (file_type == W::kTypeShare) return std::make_unique<TRevShareFileHandle>();
  if (file_type == W::kTypeRestore) return std::make_unique<TRevRestoreFileHandle>();
  return std::make_unique<TRevSearchDownFileHandle>();
}

// Gives the cloud folder from the pool's rules, or an empty string when no CloudPath hook is set.
std::string CloudPathOf(const TMyFileTransfer& pool) {
  const auto& rules = pool.getConfig().Rules;
  return rules.CloudPath ? rules.CloudPath() : std::string();
}

}  // namespace

void TTransferFileHandle::RunTransfer(platform::TcpSocket& socket, const TPendingJobInfo& job,
                                      const TTransferFileInfo& info) {
  // Sender and receiver both get this callback onto the pool's thread status. It captures the
  // pool's address, not this handle, so it does not depend on the handle's lifetime.
  auto status = [pool = &Pool] { return pool->getThreadStatus(); };
  // The upload side always sends and the download side always receives. The handle is fully set up
  // before Update runs the exchange, and it is destroyed when RunTransfer returns, while `job` is
  // still alive.
  if (Pool.getSide() == JobSide::Upload) {
    auto sender = NewSender(info.FileType, Pool.getConfig().Rules);
    sender->SetTcpSocket(socket);
    sender->SetTransferFileInfo(info);
    sender->SetPendingJobInfo(&job);
    sender->SetLimits(Pool.getConfig().Limits);
    sender->SetThreadStatus(status);
    sender->Update();
  } else {
    auto receiver = NewReceiver(info.FileType, CloudPathOf(Pool), Pool.getConfig().Rules);
    receiver->SetTcpSocket(socket);
    receiver->SetTransferFileInfo(info);
    receiver->SetPendingJobInfo(&job);
    receiver->SetLimits(Pool.getConfig().Limits);
    receiver->SetThreadStatus(status);
    receiver->Update();
  }
}

const char* TTransferFileHandle::PendRoot() const {
  return Pool.getSide() == JobSide::Upload ? TransferRows::kUpPend : TransferRows::kDownPend;
}

void TTransferFileConnHandle::Update() {
  if (!PendingJobInfo) return;
  const auto& config = Pool.getConfig();
  const std::string cloud_path = CloudPathOf(Pool);
  // The chosen view decides the local path. An upload reads the job's own path, while a download
  // of a backup writes below the cloud folder.
  const auto info = Pool.getSide() == JobSide::Upload ? TFindUpFileInfo::get(*PendingJobInfo, cloud_path)
                                                      : TFindDownFileInfo::get(*PendingJobInfo, cloud_path);
  // A job whose path cannot be built is dropped here: no row is added and it is not re-queued.
  if (!info) return;
  // The pending row is removed before connecting. The busy path and ParkJob then add a fresh row
  // with their status. A failed connect on a handle whose ConnectFailureStep does nothing leaves
  // no row at all.
  TransferRows::RemoveRow(PendRoot(), info->PcID, info->PendPath);

  // A missing PeerAddress hook or an unknown address counts as a failed connect, just like a
  // refused connection.
  const auto address = config.Rules.PeerAddress ? config.Rules.PeerAddress(info->PcID) : std::nullopt;
  std::optional<platform::TcpSocket> socket;
  if (address) {
    TMyTcpConn conn;
    conn.SetConnSocket(address->Ip, address->Port);
    // The connection type tells the peer's listener whether this side will send ("UploadFile") or
    // receive ("DownloadFile").
    conn.SetConnType(std::string(Pool.getSide() == JobSide::Upload ? W::kConnUploadFile : W::kConnDownloadFile));
    conn.SetGroupSecret(NetGroupSecret);
    // Only a successful connection hands over its socket. The TMyTcpConn itself is gone at the end
    // of this block.
    if (conn.Conn()) socket = conn.TakeSocket();
  }
  if (!socket) {
    ConnectFailureStep(*info);
    return;
  }
  TActiveSocketScope active(Pool, *socket);
  // This is the peer's first reply. An empty result within busy_wait means it had no free thread.
  const std::string free_thread = MySocketUtil::RevData(*socket, config.Limits.busy_wait);
  // When the peer is busy, the socket is shut, a "Busy" row keeps the reached position, and a
  // clone of the job goes back to this side's queue for another try. The original job is freed
  // along with this handle.
  if (free_thread.empty()) {
    socket->Shutdown();
    TransferRows::AddRow({PendRoot(), info->PcID, info->PendPath, info->FileSize, info->Position, info->FileType,
                          std::string(W::kStatusBusy), false});
    PostJobAdd(Pool.getSide(), PendingJobInfo->Clone());
    return;
  }
  // The request carries this computer's id as PcID, and the peer's Accept matches it against the
  // connecting address. For a job class with no request, nothing is sent and the transfer still
  // starts.
  const auto request = TransferJobMsgFactory::getReqMsg(*PendingJobInfo, config.Rules.OwnPcID ? config.Rules.OwnPcID() : "");
  if (request) MySocketUtil::SendString(*socket, request->getMsg());
  RunTransfer(*socket, *PendingJobInfo, *info);
}

// The row keeps size, position and type, so the list shows how far the file got. The clone wrapped
// in TOfflineJobInfo is what gets queued, and this handle's own job is freed with the handle.
void TTransferFileConnHandle::ParkJob(const TTransferFileInfo& info) {
  TransferRows::AddRow({PendRoot(), info.PcID, info.PendPath, info.FileSize, info.Position, info.FileType,
                        std::string(W::kStatusOffline), false});
  PostJobAdd(Pool.getSide(), std::make_unique<TOfflineJobInfo>(PendingJobInfo->Clone()));
}

// Marks the copy offline at this peer in two ways: through the backup handle, and as an XML post
// carrying the reached position. It then parks the job.
void TUploadBackupFileHandle::ConnectFailureStep(const TTransferFileInfo& info) {
  TBackupCopyAddHandle(info.LoadPath, info.PcID, TCopyStatus::Offline).Update();
  BackupPost::Xml(std::make_unique<TBackupOfflineCopyAddXml>(info.LoadPath, info.PcID,
                                                             std::string(W::kStatusOffline), info.Position));
  ParkJob(info);
}

void TTransferFileAcceptHandle::Update() {
  TActiveSocketScope active(Pool, TcpSocket);
  const auto& config = Pool.getConfig();
  // A closed socket or a failed "OK" ends the connection with no reply; SendString returning 0 is
  // taken as failure.
  if (!TcpSocket.IsOpen() || MySocketUtil::SendString(TcpSocket, W::kOK) == 0) return;
  // The request line must arrive within line_wait. A missing line, an unparsable one, or a request
  // with no job class ends silently. Only a request that became a job but failed the check is
  // answered with a refusal.
  const std::string line = MySocketUtil::RevData(TcpSocket, config.Limits.line_wait);
  if (line.empty()) return;
  const auto request = TransferJobMsgFactory::getReqMsg(line);
  if (!request) return;
  const auto job = TransferJobMsgFactory::getJobInfo(*request);
  if (!job) return;
  // Accept checks the address taken from the socket, not anything the request claims, against the
  // rules.
  const auto info = TransferRequestCheck::Accept(*request, *job, Pool.getSide(), TcpSocket.PeerAddress(), config.Rules);
  if (!info) {
    TransferRefuse::Refuse(TcpSocket, *request, config.Limits.line_wait);
    return;
  }
  TransferRows::RemoveRow(PendRoot(), info->PcID, info->PendPath);
  // The transfer reads the job rebuilt from the request, not one from the queue. That job lives
  // until this method returns.
  RunTransfer(TcpSocket, *job, *info);
}

void TTransferJobHandle::Update() {
  if (!JobInfo) return;
  std::unique_ptr<TTransferFileHandle> handler;
  const bool upload = Pool.getSide() == JobSide::Upload;
  // The acceptor keeps only a reference to the socket held inside JobInfo. This works because the
  // job and the handler both end with this object.
  if (auto* accept = dynamic_cast<TAcceptJobInfo*>(JobInfo.get())) {
    if (upload) {
      handler = std::make_unique<TAcceptUploadFileHandle>(Pool, accept->TcpSocket);
    } else {
      handler = std::make_unique<TAcceptDownFileHandle>(Pool, accept->TcpSocket);
    }
    handler->Update();
    return;  // the job, and with it the socket, goes with this handle
  }
  auto* pending = dynamic_cast<TPendingJobInfo*>(JobInfo.get());
  // A job that is neither an accept job nor a pending job is dropped.
  if (pending == nullptr) return;
  // The pointer is wrapped first and JobInfo released next, so ownership moves to `job` and the
  // job is freed exactly once.
  std::unique_ptr<TPendingJobInfo> job(pending);
  JobInfo.release();
  // The first matching cast wins. Jobs that match none of them get the plain handler, whose
  // ConnectFailureStep does nothing.
  if (upload) {
    if (dynamic_cast<TBackupJobInfo*>(job.get()) != nullptr) {
      handler = std::make_unique<TUploadBackupFileHandle>(Pool, std::move(job));
    } else if (dynamic_cast<TFileSendJobInfo*>(job.get()) != nullptr) {
      handler = std::make_unique<TUploadTransferFileHandle>(Pool, std::move(job));
    } else {
      handler = std::make_unique<TUploadFileHandle>(Pool, std::move(job));
    }
  } else {
    // TShareJobInfo is also a TDownJobInfo (the factory passes it as one), so it must be tested
    // first. Every other download job class, restores and backup searches included, reaches
    // TDownSearchFileHandle, the only download handler that parks on a failed connect.
    if (dynamic_cast<TShareJobInfo*>(job.get()) != nullptr) {
      handler = std::make_unique<TDownShareFileHandle>(Pool, std::move(job));
    } else if (dynamic_cast<TDownJobInfo*>(job.get()) != nullptr) {
      handler = std::make_unique<TDownSearchFileHandle>(Pool, std::move(job));
    } else {
      handler = std::make_unique<TDownFileHandle>(Pool, std::move(job));
    }
  }
  handler->Update();
}

namespace TransferRefuse {

void Refuse(platform::TcpSocket& socket, const TTransferReqMsg& request, std::chrono::milliseconds line_wait) {
  // A resume (position above 0) adds one line from the would-be receiver: its position answer.
  const bool resuming = request.iPosition > 0;
  const std::string type = request.getMsgType();
  // An up request means the peer sends and this side would receive.
  const bool peer_sends = dynamic_cast<const TTransferUpReqMsg*>(&request) != nullptr;
  // The MD5 switch belongs to the sender for these types, to the receiver otherwise.
  const bool sender_decides = type == "Backup" || type == "FileSend";
  // As receiver, this side sends "Cancel", then a "0" position on a resume, then the MD5 step. In
  // that step it reads the sender's choice when the sender decides, and otherwise announces false.
  // This keeps the peer's reads in step, and any failed send stops the walk.
  if (peer_sends) {
    // This side would receive: the preparation answer itself is the refusal.
    if (MySocketUtil::SendString(socket, W::kCancel) == 0) return;
    if (resuming && MySocketUtil::SendString(socket, "0") == 0) return;
    if (sender_decides) MySocketUtil::RevData(socket, line_wait);
    else MySocketUtil::SendString(socket, TransferUtil::BoolText(false));
    return;
  }
  // This side would send: the first read result is the refusal.
  const std::string prepared = MySocketUtil::RevData(socket, line_wait);
  if (prepared.empty()) return;
  if (resuming && MySocketUtil::RevData(socket, line_wait).empty()) return;
  // After a "file exists" answer, nothing more is sent.
  if (prepared == W::kDownloadFileExists) return;
  // The MD5 step is mirrored from the receiver role: this side announces false when it decides,
  // and otherwise reads the peer's choice.
  if (sender_decides) MySocketUtil::SendString(socket, TransferUtil::BoolText(false));
  else if (MySocketUtil::RevData(socket, line_wait).empty()) return;
  // An explicit "Cancel" is sent only when the receiver had answered "OK".
  if (prepared == W::kOK) MySocketUtil::SendString(socket, W::kCancel);
}

}  // namespace TransferRefuse

// Construction installs this pool both as MyFileUpload and as the upload wake pointer.
TMyFileUpload::TMyFileUpload(TTransferEngineConfig config) : TMyFileTransfer(JobSide::Upload, std::move(config)) {
  MyFileUpload = this;
  MyFileUploadWake = this;
}

// Each pointer is cleared only if it still points here, so a newer pool stays installed. The
// transfers are stopped after that.
TMyFileUpload::~TMyFileUpload() {
  if (MyFileUploadWake == this) MyFileUploadWake = nullptr;
  if (MyFileUpload == this) MyFileUpload = nullptr;
  StopTransfer();
}

// Every job runs on the calling thread through a fresh TTransferJobHandle, which is destroyed when
// this returns.
void TMyFileUpload::HandleJob(JobPtr job) { TTransferJobHandle(*this, std::move(job)).Update(); }

// Installs the pool the same way the upload pool does, using the download pointers.
TMyFileDownload::TMyFileDownload(TTransferEngineConfig config)
    : TMyFileTransfer(JobSide::Download, std::move(config)) {
  MyFileDownload = this;
  MyFileDownloadWake = this;
}

TMyFileDownload::~TMyFileDownload() {
  if (MyFileDownloadWake == this) MyFileDownloadWake = nullptr;
  if (MyFileDownload == this) MyFileDownload = nullptr;
  StopTransfer();
}

void TMyFileDownload::HandleJob(JobPtr job) { TTransferJobHandle(*this, std::move(job)).Update(); }

}  // namespace hw
