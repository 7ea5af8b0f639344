/*
 * Sends one backup copy to a peer by hooking the steps of the file-send handle. At start it reads
 * the item's password and the peer's connection kind, encrypts each chunk in place when a password
 * exists, and keeps checking that remote backup is allowed and the item still exists. At the end
 * it records the copy as loaded, as offline and pending, or removes it. The reads are function
 * objects in Reads; the default set goes to the backup model and the peer registry.
 */
#include "transfer/upload/send_backup_file_handle.h"

#include <thread>

#include "backup/backup_handles.h"
#include "backup/backup_posts.h"
#include "backup/backup_xml.h"
#include "core/settings/settings_singletons.h"
#include "net/registry/my_net_pc_info.h"
#include "transfer/crypt/data_buf_util.h"
#include "transfer/exchange/transfer_rows.h"
#include "transfer/exchange/transfer_words.h"
#include "transfer/job/job_change_infos.h"
#include "transfer/upload/backup_item_reads.h"

namespace hw {
namespace {

namespace W = TransferWords;

constexpr auto kItemCheckPeriod = std::chrono::milliseconds(500);

}  // namespace

TBackupSourceReads MakeDefaultBackupSourceReads() {
  TBackupSourceReads reads;
  reads.Password = [](const std::string& path) { return BackupItemReads::Password(path); };
  reads.ItemExists = [](const std::string& path) { return BackupItemReads::ItemExists(path); };
  reads.IsLanPeer = [](const std::string& pc_id) { return MyNetPcInfo != nullptr && MyNetPcInfo->ReadLanConn(pc_id); };
  return reads;
}

TSendBackupFileHandle::TSendBackupFileHandle() : Reads(MakeDefaultBackupSourceReads()) {}
TSendBackupFileHandle::~TSendBackupFileHandle() = default;

void TSendBackupFileHandle::StartedStep() {
  // A missing Password reader means no encryption, and a missing IsLanPeer reader makes the peer
  // count as remote.
  Password = Reads.Password ? Reads.Password(UpFilePath) : std::string();
  IsEncrypted = !Password.empty();
  if (IsEncrypted) Cipher = std::make_unique<TChunkCipher>(Password);
  IsRemoteConn = !(Reads.IsLanPeer && Reads.IsLanPeer(PcID));
  TBackupCopyAddHandle(UpFilePath, PcID, TCopyStatus::Loading).Update();
}

void TSendBackupFileHandle::EncryptChunkStep() {
  if (!IsEncrypted || !Cipher) return;
  Cipher->Encrypt(DataBuf.getHardBuf(), DataBuf.getBufSize());
}

bool TSendBackupFileHandle::ContinueCheck() {
  if (!TSendFileHandle::ContinueCheck()) return false;
  // The remote-backup setting is checked on every call, while the item lookup runs at most once
  // per kItemCheckPeriod through LastItemCheck; a missing ItemExists reader ends the transfer.
  if (IsRemoteConn && TransferSafeSettingInfo != nullptr && TransferSafeSettingInfo->get().IsRemoveForbid) {
    TransResult = W::kRemoteBackupForbidden;
    return false;
  }
  const auto now = std::chrono::steady_clock::now();
  if (now - LastItemCheck >= kItemCheckPeriod) {
    LastItemCheck = now;
    if (!Reads.ItemExists || !Reads.ItemExists(UpFilePath)) {
      TransResult = W::kBackupItemNotExist;
      return false;
    }
  }
  return true;
}

void TSendBackupFileHandle::ExistsDoneStep() { TBackupCopyLoadedAddHandle(UpFilePath, PcID, FileSize).Update(); }

void TSendBackupFileHandle::FinishedStep() {
  if (TransResult == W::kOK) {
    TBackupCopyLoadedAddHandle(UpFilePath, PcID, FileSize).Update();
    return;
  }
  // Only a lost connection after some bytes were sent becomes a pending upload; with Position 0 it
  // falls through to removal like any other failure.
  if (TransResult == W::kLostConnection && Position > 0) {
    TransferRows::AddRow({TransferRows::kUpPend, PcID, UpFilePath, FileSize, Position, FileType,
                          std::string(W::kStatusWaiting), false});
    TBackupCopyAddHandle(UpFilePath, PcID, TCopyStatus::Offline).Update();
    BackupPost::Xml(std::make_unique<TBackupOfflineCopyAddXml>(UpFilePath, PcID, std::string(W::kStatusOffline),
                                                               Position));
    if (PendingJobInfo != nullptr) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // The clone keeps every field of the original job but takes the reached position, so the
      // queued job resumes from there.
      auto again = PendingJobInfo->Clone();
      again->Position = Position;
      PostJobAdd(JobSide::Upload, std::move(again));
    }
    return;
  }
  // Every other result removes the copy record for this file and peer.
  TBackupCopyRemoveHandle(UpFilePath, PcID).Update();
}

}  // namespace hw
