// The receiver of a "Backup" transfer: a copy another computer places in this
// computer's cloud folder. Checks the space granted to other computers, keeps
// the cloud store's record of the copy in step with the outcome and gives back
// the space the sender announced. Not thread-safe (one transfer).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "transfer/download/rev_file_handle.h"

namespace hw {

class TChunkCipher;

class TRevBackupFileHandle : public TRevFileHandle {
 public:
  // The cloud folder the copy is filed under (the acceptor built the target below it).
  void SetCloudPath(std::string cloud_path) { CloudPath = std::move(cloud_path); }
  // Bytes still granted to other computers' copies, given this transfer's own
  // announced size; default: the cloud store's figure.
  using SpaceReader = std::function<std::int64_t(std::int64_t own_reservation)>;
  void SetSpaceReader(SpaceReader reader) { AvailableSpace = std::move(reader); }

 protected:
  bool SpaceCheck() override;
  void StartedStep() override;
  void ExistsDoneStep() override;
  void FinishedStep() override;
  bool KeepsOldFile() const override { return false; }

 private:
  void ReleasePendingSize();

  std::string CloudPath;
  SpaceReader AvailableSpace;
};

class TRevTransferFileHandle : public TRevFileHandle {};
class TRevShareFileHandle : public TRevFileHandle {};

// The receiver of this computer's own downloads (search results, restores):
// decrypts chunks of an encrypted copy and stops when the download it belongs
// to is gone. Search and restore supply the password and the item check.
class TRevDownFileHandle : public TRevFileHandle {
 public:
  TRevDownFileHandle();
  ~TRevDownFileHandle() override;
  // An empty password means the copy is stored plain.
  void SetPassword(std::string password);

 protected:
  void AfterReceiveStep() override;
  bool ContinueCheck() override;
  // Whether the download this file belongs to still exists.
  virtual bool ItemExists() { return true; }

  bool IsEncrypted = false;
  std::string Password;

 private:
  std::unique_ptr<TChunkCipher> Cipher;
};

class TRevSearchDownFileHandle : public TRevDownFileHandle {};
class TRevRestoreFileHandle : public TRevDownFileHandle {};

}  // namespace hw
