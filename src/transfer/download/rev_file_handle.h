// The receiving half of a transfer connection: prepares the target, settles
// MD5 checking, then receives the file chunk by chunk into a partial file
// beside the target ("<target>.hwpart") and replaces the target only when the
// whole file is there, flushed and timed. A broken-off receive leaves the
// partial file for a resume. Subclasses add what a type needs at fixed steps.
// One object per connection, run once on one transfer thread; not thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/util/date_time.h"
#include "platform/tcp_socket.h"
#include "transfer/crypt/transfer_data_buf.h"
#include "transfer/exchange/chunk_digest.h"
#include "transfer/exchange/transfer_file_info.h"
#include "transfer/exchange/transfer_limits.h"
#include "transfer/exchange/transfer_progress.h"
#include "transfer/exchange/transfer_speed_limit.h"

namespace hw {

class TPendingJobInfo;

class TRevFileHandle {
 public:
  using ThreadStatusReader = std::function<std::string()>;

  TRevFileHandle();
  virtual ~TRevFileHandle();
  TRevFileHandle(const TRevFileHandle&) = delete;
  TRevFileHandle& operator=(const TRevFileHandle&) = delete;

  void SetTcpSocket(platform::TcpSocket& socket) { TcpSocket = &socket; }
  void SetTransferFileInfo(const TTransferFileInfo& info);
  void SetPendingJobInfo(const TPendingJobInfo* job) { PendingJobInfo = job; }
  void SetLimits(const TTransferLimits& limits) { Limits = limits; }
  void SetThreadStatus(ThreadStatusReader reader) { ThreadStatus = std::move(reader); }
  void SetSpeedLevel(TransferSpeedLevel level) { SpeedLevel = level; }
  void SetMD5Setting(bool is_md5) { MD5Setting = is_md5; }

  void Update();

  const std::string& getTransResult() const { return TransResult; }
  std::int64_t getPosition() const { return Position; }
  bool getIsMD5Check() const { return IsMD5Check; }
  std::string getPartialPath() const;

 protected:
  virtual void PrepareStep() {}
  virtual void CountBytesStep(std::int64_t bytes);
  virtual bool SpaceCheck();
  virtual void AfterReceiveStep() {}
  virtual void ExistsDoneStep() {}
  virtual void StartedStep() {}
  virtual void FinishedStep() {}
  virtual bool ContinueCheck();
  virtual void ShowPeerMark() {}
  virtual void HidePeerMark() {}
  // Whether an older file at the target is the user's and must be kept aside
  // (moved to a free name) rather than replaced.
  virtual bool KeepsOldFile() const { return true; }

  std::string PcID;
  std::string DownFilePath;
  std::string PendPath;  // the path that names the transfer's row
  std::int64_t Position = 0;
  std::int64_t FileSize = 0;
  DateTime FileTime{};
  std::string FileType;
  bool IsContinusFile = false;
  platform::TcpSocket* TcpSocket = nullptr;
  const TPendingJobInfo* PendingJobInfo = nullptr;
  TRevDataBuf DataBuf;
  std::string TransResult;
  std::chrono::steady_clock::time_point StartRevTime;
  std::int64_t AllRevSize = 0;
  bool IsMD5Check = false;
  TTransferLimits Limits;

 private:
  std::string RevLine();
  std::string PrepareTarget();
  void RevLoop();
  bool ReceiveChunk(int chunk_size);
  std::string WriteChunk();
  std::string CompleteTarget();
  void ShowFinalRow(bool is_exists);

  ThreadStatusReader ThreadStatus;
  std::optional<TransferSpeedLevel> SpeedLevel;
  std::optional<bool> MD5Setting;
  std::unique_ptr<TTransferProgress> Progress;
  std::unique_ptr<TTransferSpeedLimit> SpeedLimit;
  TChunkDigest Digest;  // of the chunk being received, taken as it arrives
};

}  // namespace hw
