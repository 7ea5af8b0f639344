// The connection handlers of both pools. An initiator (TTransferFileConnHandle)
// turns its own job into a connection: connect, wait for a free thread at the
// peer ("Busy" and re-queue when none), send the request, then send or
// receive. An acceptor (TTransferFileAcceptHandle) serves a connection a peer
// opened: "OK", the request (checked; refused with "Cancel"), then send or
// receive. Per type the initiators differ only in what a failed connect does.
// One handler per job, run once on a transfer thread; not thread-safe.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/tcp_socket.h"
#include "transfer/exchange/transfer_file_info.h"
#include "transfer/job/transfer_job_info.h"
#include "transfer/request/transfer_req_msgs.h"

namespace hw {

class TMyFileTransfer;

class TTransferFileHandle {
 public:
  explicit TTransferFileHandle(TMyFileTransfer& pool) : Pool(pool) {}
  virtual ~TTransferFileHandle() = default;
  virtual void Update() = 0;

 protected:
  // Runs the sender (upload side) or receiver (download side) of the info's type.
  void RunTransfer(platform::TcpSocket& socket, const TPendingJobInfo& job, const TTransferFileInfo& info);
  // The root of rows waiting for this side ("UpPend" or "DownPend").
  const char* PendRoot() const;

  TMyFileTransfer& Pool;
};

class TTransferFileConnHandle : public TTransferFileHandle {
 public:
  TTransferFileConnHandle(TMyFileTransfer& pool, std::unique_ptr<TPendingJobInfo> job)
      : TTransferFileHandle(pool), PendingJobInfo(std::move(job)) {}
  void Update() override;

 protected:
  // The peer is offline, its address unknown or the connect failed.
  virtual void ConnectFailureStep(const TTransferFileInfo& info) { static_cast<void>(info); }
  // Parks a copy of the job until its peer comes online, with an "Offline" row.
  void ParkJob(const TTransferFileInfo& info);

  std::unique_ptr<TPendingJobInfo> PendingJobInfo;
};

class TUploadFileHandle : public TTransferFileConnHandle {
 public:
  using TTransferFileConnHandle::TTransferFileConnHandle;
};

// A failed connect parks the job and marks the copy "Offline" with its
// position instead of choosing destinations again at once: the receiver keeps
// the space announced for this file, and the job comes back when the peer is
// seen online or the next destination pass finds the offline copy.
class TUploadBackupFileHandle : public TUploadFileHandle {
 public:
  using TUploadFileHandle::TUploadFileHandle;

 protected:
  void ConnectFailureStep(const TTransferFileInfo& info) override;
};

class TUploadTransferFileHandle : public TUploadFileHandle {
 public:
  using TUploadFileHandle::TUploadFileHandle;
};

class TDownFileHandle : public TTransferFileConnHandle {
 public:
  using TTransferFileConnHandle::TTransferFileConnHandle;
};

class TDownSearchFileHandle : public TDownFileHandle {
 public:
  using TDownFileHandle::TDownFileHandle;

 protected:
  void ConnectFailureStep(const TTransferFileInfo& info) override { ParkJob(info); }
};

class TDownShareFileHandle : public TDownFileHandle {
 public:
  using TDownFileHandle::TDownFileHandle;
};

class TTransferFileAcceptHandle : public TTransferFileHandle {
 public:
  TTransferFileAcceptHandle(TMyFileTransfer& pool, platform::TcpSocket& socket)
      : TTransferFileHandle(pool), TcpSocket(socket) {}
  void Update() override;

 private:
  platform::TcpSocket& TcpSocket;
};

class TAcceptUploadFileHandle : public TTransferFileAcceptHandle {
 public:
  using TTransferFileAcceptHandle::TTransferFileAcceptHandle;
};

class TAcceptDownFileHandle : public TTransferFileAcceptHandle {
 public:
  using TTransferFileAcceptHandle::TTransferFileAcceptHandle;
};

// Turns a job of a side into its handler and runs it.
class TTransferJobHandle {
 public:
  TTransferJobHandle(TMyFileTransfer& pool, JobPtr job) : Pool(pool), JobInfo(std::move(job)) {}
  void Update();

 private:
  TMyFileTransfer& Pool;
  JobPtr JobInfo;
};

namespace TransferRefuse {

// Answers a request that may not be served with "Cancel" at the first point
// the exchange allows, touching no file.
void Refuse(platform::TcpSocket& socket, const TTransferReqMsg& request, std::chrono::milliseconds line_wait);

}  // namespace TransferRefuse
}  // namespace hw
