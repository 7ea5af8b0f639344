/*
 * Holds the hooks of the receiving handlers. The backup receiver checks space against the
 * remaining bytes and records the copy in the cloud store at start, on an existing copy and at the
 * end. It also gives back the sender's announced size as a negative pending change, except for
 * resumed copies. The download receiver builds one TChunkCipher from the password, decrypts each
 * received chunk in place, and stops with kDownloadItemNotExist once the download item is gone.
 */
#include "transfer/download/rev_backup_file_handle.h"

#include <memory>

#include "cloud/cloud_copy_filing.h"
#include "cloud/cloud_space.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/net_pc_change_infos.h"
#include "platform/file_system.h"
#include "transfer/crypt/data_buf_util.h"
#include "transfer/exchange/transfer_words.h"

namespace hw {
namespace {

namespace W = TransferWords;

}  // namespace

bool TRevBackupFileHandle::SpaceCheck() {
  // A resumed copy's announcement was given back when it first broke off.
  const std::int64_t own = IsContinusFile ? 0 : FileSize;
  // The caller's reader is used if set, otherwise the cloud store's figure.
  const std::int64_t available = AvailableSpace ? AvailableSpace(own) : ReadCloudAvailableSpace(own);
  // Only the rest is needed: with FileSize 1000 and Position 400, 600 bytes must be available.
  return available >= FileSize - Position;
}

void TRevBackupFileHandle::StartedStep() { CloudRecordLoading(CloudPath, PcID, PendPath, FileSize, FileTime); }

void TRevBackupFileHandle::ExistsDoneStep() {
  CloudRecordExisting(CloudPath, PcID, PendPath, FileSize, FileTime);
  // An existing copy ends the transfer too, so its announcement is given back here as well.
  ReleasePendingSize();
}

void TRevBackupFileHandle::FinishedStep() {
  // Released before the result is inspected, so a lost connection gives back the announced size as
  // well.
  ReleasePendingSize();
  if (TransResult == W::kOK) {
    CloudCompleteCopy(CloudPath, PcID, PendPath, FileSize);
  } else if (TransResult != W::kLostConnection) {
    // The owner drops its copy record on such a result, so neither the
    // half-received file nor the outdated one may stay here uncounted.
    platform::RemoveFile(getPartialPath());
    CloudRemoveCopy(CloudPath, PcID, PendPath, true);
  }
}

void TRevBackupFileHandle::ReleasePendingSize() {
  if (IsContinusFile || MyNetPcInfo == nullptr) return;
  // A change of minus FileSize cancels the size the sender announced for this PC.
  MyNetPcInfo->AddChange(std::make_unique<TNetPcBackupPendingInfo>(PcID, -FileSize));
}

TRevDownFileHandle::TRevDownFileHandle() = default;
TRevDownFileHandle::~TRevDownFileHandle() = default;

void TRevDownFileHandle::SetPassword(std::string password) {
  Password = std::move(password);
  IsEncrypted = !Password.empty();
  // The key is derived once here, not per chunk. An empty password drops any earlier cipher.
  Cipher = IsEncrypted ? std::make_unique<TChunkCipher>(Password) : nullptr;
}

void TRevDownFileHandle::AfterReceiveStep() {
  // Decrypts in place over the gathered bytes only, not the whole chunk storage.
  if (IsEncrypted && Cipher) Cipher->Decrypt(DataBuf.getHardBuf(), DataBuf.getBufSize());
}

bool TRevDownFileHandle::ContinueCheck() {
  // The base class's checks run first. Only when they pass can the item check set
  // kDownloadItemNotExist.
  if (!TRevFileHandle::ContinueCheck()) return false;
  if (!ItemExists()) {
    TransResult = W::kDownloadItemNotExist;
    return false;
  }
  return true;
}

}  // namespace hw
