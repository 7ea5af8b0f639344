// The sender of a "Backup" transfer: encrypts chunks of an encrypted item,
// stops when the item goes or remote backup is forbidden, and keeps the copy's
// record in the backup model in step with the outcome (complete, parked with
// its position for a resume, or dropped). Not thread-safe (one transfer).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "transfer/upload/send_file_handle.h"

namespace hw {

class TChunkCipher;

// What the backup sender reads about its source; the defaults ask the backup
// model and the peer registry.
struct TBackupSourceReads {
  std::function<std::string(const std::string& path)> Password;
  std::function<bool(const std::string& path)> ItemExists;
  std::function<bool(const std::string& pc_id)> IsLanPeer;
};
TBackupSourceReads MakeDefaultBackupSourceReads();

class TSendBackupFileHandle : public TSendFileHandle {
 public:
  TSendBackupFileHandle();
  ~TSendBackupFileHandle() override;

  void SetSourceReads(TBackupSourceReads reads) { Reads = std::move(reads); }

 protected:
  void StartedStep() override;
  void EncryptChunkStep() override;
  bool ContinueCheck() override;
  void ExistsDoneStep() override;
  void FinishedStep() override;

  bool IsEncrypted = false;
  std::string Password;
  bool IsRemoteConn = false;

 private:
  TBackupSourceReads Reads;
  std::unique_ptr<TChunkCipher> Cipher;
  // The item check takes the backup model's lock: done at most this often.
  std::chrono::steady_clock::time_point LastItemCheck{};
};

class TSendTransferFileHandle : public TSendFileHandle {};
class TSendShareFileHandle : public TSendFileHandle {};

}  // namespace hw
