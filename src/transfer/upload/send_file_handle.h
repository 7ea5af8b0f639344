// The sending half of a transfer connection: waits for the receiver's
// preparation, settles MD5 checking, then sends the file chunk by chunk (read
// result line, data, optional digest, write result) and ends with a result text
// and a final row. Subclasses add what a type needs at fixed steps. One object
// per connection, run once on one transfer thread; not thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/util/date_time.h"
#include "platform/tcp_socket.h"
#include "platform/transfer_file_io.h"
#include "transfer/crypt/transfer_data_buf.h"
#include "transfer/exchange/chunk_digest.h"
#include "transfer/exchange/transfer_file_info.h"
#include "transfer/exchange/transfer_limits.h"
#include "transfer/exchange/transfer_progress.h"
#include "transfer/exchange/transfer_speed_limit.h"

namespace hw {

class TPendingJobInfo;

class TSendFileHandle {
 public:
  // Reads the status of the running thread ("Run", "Delete", "Exit").
  using ThreadStatusReader = std::function<std::string()>;

  TSendFileHandle();
  virtual ~TSendFileHandle();
  TSendFileHandle(const TSendFileHandle&) = delete;
  TSendFileHandle& operator=(const TSendFileHandle&) = delete;

  void SetTcpSocket(platform::TcpSocket& socket) { TcpSocket = &socket; }
  void SetTransferFileInfo(const TTransferFileInfo& info);
  // The job being handled; stays the caller's, and outlives Update.
  void SetPendingJobInfo(const TPendingJobInfo* job) { PendingJobInfo = job; }
  void SetLimits(const TTransferLimits& limits) { Limits = limits; }
  void SetThreadStatus(ThreadStatusReader reader) { ThreadStatus = std::move(reader); }
  // Settings read at the start; defaults come from the settings records.
  void SetSpeedLevel(TransferSpeedLevel level) { SpeedLevel = level; }
  void SetMD5Setting(bool is_md5) { MD5Setting = is_md5; }

  void Update();

  const std::string& getTransResult() const { return TransResult; }
  std::int64_t getPosition() const { return Position; }
  std::int64_t getAllSendSize() const { return AllSendSize; }
  bool getIsMD5Check() const { return IsMD5Check; }

 protected:
  virtual void PrepareStep() {}
  virtual std::string ReadChunkStep();
  virtual void CountBytesStep(std::int64_t bytes);
  virtual void ExistsDoneStep() {}
  virtual void StartedStep() {}
  virtual void EncryptChunkStep() {}
  virtual void FinishedStep() {}
  // False ends the transfer; TransResult is set by whoever said no.
  virtual bool ContinueCheck();
  virtual void ShowPeerMark() {}
  virtual void HidePeerMark() {}

  std::string PcID;
  std::string UpFilePath;
  std::int64_t Position = 0;
  std::int64_t FileSize = 0;
  DateTime FileTime{};
  bool IsContinusFile = false;
  std::string FileType;
  platform::TcpSocket* TcpSocket = nullptr;
  const TPendingJobInfo* PendingJobInfo = nullptr;
  TSendDataBuf DataBuf;
  std::string TransResult;
  std::chrono::steady_clock::time_point StartSendTime;
  std::int64_t AllSendSize = 0;
  bool IsMD5Check = false;
  TTransferLimits Limits;

 private:
  std::string RevLine();
  void SendLoop();
  // Feeds the sent slices to `digest` when given.
  bool SendChunk(TChunkDigest* digest);
  void ShowFinalRow(bool is_exists);
  std::string RowStatusText() const;

  ThreadStatusReader ThreadStatus;
  std::optional<TransferSpeedLevel> SpeedLevel;
  std::optional<bool> MD5Setting;
  std::unique_ptr<TTransferProgress> Progress;
  std::unique_ptr<TTransferSpeedLimit> SpeedLimit;
  TChunkDigest Digest;
};

}  // namespace hw
