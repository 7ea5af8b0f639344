/*
 * Builds a TTransferFileInfo from a pending job for the sending or the receiving side, and checks
 * an accepted request before it becomes one. Both views branch on the job's dynamic class and
 * share Base; they differ only in the type name and the two paths. Any path into the cloud folder
 * goes through CopyPath. Accept first checks the numbers, the peer's identity and its address. It
 * then allows, per side, only the job classes it knows and passes those to the same view
 * functions, so a request meets the same path rules as a local job.
 */
#include "transfer/engine/transfer_file_info_find.h"

#include "cloud/cloud_paths.h"
#include "core/util/confine.h"
#include "transfer/exchange/transfer_words.h"

namespace hw {
namespace {

namespace W = TransferWords;

// PendPath names the row in the list and LoadPath the local file. They differ only for copies kept
// in the cloud folder.
TTransferFileInfo Base(const TPendingJobInfo& job, std::string_view file_type, std::string pend_path,
                       std::string load_path) {
  TTransferFileInfo info;
  info.PcID = job.PcID;
  info.FileSize = job.FileSize;
  info.Position = job.Position;
  info.FileTime = job.FileTime;
  info.FileType = std::string(file_type);
  info.PendPath = std::move(pend_path);
  info.LoadPath = std::move(load_path);
  return info;
}

// A copy kept here: confined below the owner's folder and reached through no link.
std::optional<std::string> CopyPath(const std::string& cloud_path, const std::string& owner_id,
                                    const std::string& source_path) {
  // Fails when the copy path cannot be formed or a symbolic link lies between the cloud folder and
  // the copy.
  auto disk = CloudCopyDiskPath(cloud_path, owner_id, source_path);
  if (!disk || HasSymlinkBetween(cloud_path, *disk)) return std::nullopt;
  return disk;
}

}  // namespace

std::optional<TTransferFileInfo> TFindUpFileInfo::get(const TPendingJobInfo& job, const std::string& cloud_path) {
  if (const auto* backup = dynamic_cast<const TBackupJobInfo*>(&job)) {
    return Base(job, W::kTypeBackup, backup->UploadPath, backup->UploadPath);
  }
  if (const auto* send = dynamic_cast<const TFileSendJobInfo*>(&job)) {
    return Base(job, W::kTypeTransfer, send->UploadPath, send->UploadPath);
  }
  // A job passing this cast is sent from its copy below BackupFilePcID's folder. A restore among
  // these is typed "Restore" and every other one "Search", while the row keeps the requested path.
  if (const auto* copy = dynamic_cast<const TDownBackupJobInfo*>(&job)) {
    auto disk = CopyPath(cloud_path, copy->BackupFilePcID, copy->FilePath);
    if (!disk) return std::nullopt;
    const bool restore = dynamic_cast<const TRestoreJobInfo*>(&job) != nullptr;
    return Base(job, restore ? W::kTypeRestore : W::kTypeSearch, copy->FilePath, *disk);
  }
  // Shares and source searches read the path the job names, with no cloud confinement.
  if (const auto* share = dynamic_cast<const TShareJobInfo*>(&job)) {
    return Base(job, W::kTypeShare, share->FilePath, share->FilePath);
  }
  if (const auto* search = dynamic_cast<const TSourceSearchJobInfo*>(&job)) {
    return Base(job, W::kTypeSearch, search->FilePath, search->FilePath);
  }
  return std::nullopt;
}

std::optional<TTransferFileInfo> TFindDownFileInfo::get(const TPendingJobInfo& job, const std::string& cloud_path) {
  if (const auto* backup = dynamic_cast<const TBackupJobInfo*>(&job)) {
    // A received backup is written below the sending peer's own folder (job.PcID), under the name
    // it uploaded from.
    auto disk = CopyPath(cloud_path, job.PcID, backup->UploadPath);
    if (!disk) return std::nullopt;
    return Base(job, W::kTypeBackup, backup->UploadPath, *disk);
  }
  if (dynamic_cast<const TFileSendJobInfo*>(&job) != nullptr) return std::nullopt;  // needs file receiving
  const auto* down = dynamic_cast<const TDownJobInfo*>(&job);
  if (down == nullptr) return std::nullopt;
  // The type defaults to "Search", and a restore or a share overrides it. The share is checked
  // last, so it wins if both casts succeed.
  std::string_view type = W::kTypeSearch;
  if (dynamic_cast<const TRestoreJobInfo*>(&job) != nullptr) type = W::kTypeRestore;
  if (dynamic_cast<const TShareJobInfo*>(&job) != nullptr) type = W::kTypeShare;
  // Other downloads write to DownloadPath as the job names it, with no confinement here.
  return Base(job, type, down->DownloadPath, down->DownloadPath);
}

namespace TransferRequestCheck {

std::optional<TTransferFileInfo> Accept(const TTransferReqMsg& request, const TPendingJobInfo& job, JobSide side,
                                        const std::string& peer_ip, const TTransferAccessRules& rules) {
  // For example, position 10 with size 5 is refused, while a position equal to the size passes.
  if (request.iPosition < 0 || request.iFileSize < 0 || request.iPosition > request.iFileSize) return std::nullopt;
  if (!IsCloudOwnerID(request.iPcID)) return std::nullopt;
  // A request claiming this computer's own id is refused.
  if (rules.OwnPcID && request.iPcID == rules.OwnPcID()) return std::nullopt;
  // With no IsPeerAddress hook every request is refused. Otherwise the claimed PcID must belong to
  // the connecting address.
  if (!rules.IsPeerAddress || !rules.IsPeerAddress(request.iPcID, peer_ip)) return std::nullopt;
  const std::string cloud_path = rules.CloudPath ? rules.CloudPath() : std::string();

  if (side == JobSide::Download) {
    // This side receives: only a backup copy, written below the sender's own folder.
    if (dynamic_cast<const TBackupJobInfo*>(&job) == nullptr || cloud_path.empty()) return std::nullopt;
    return TFindDownFileInfo::get(job, cloud_path);
  }
  // This side sends.
  if (const auto* copy = dynamic_cast<const TDownBackupJobInfo*>(&job)) {
    const auto* req = dynamic_cast<const TTransferDownBackupReqMsg*>(&request);
    // A copy request must be the down-backup request class and name a valid owner. An owner may
    // fetch its own copies; anyone else may only when OtherOwnerCopyAccess allows it.
    if (req == nullptr || cloud_path.empty() || !IsCloudOwnerID(copy->BackupFilePcID)) return std::nullopt;
    if (copy->BackupFilePcID != request.iPcID &&
        !(rules.OtherOwnerCopyAccess && rules.OtherOwnerCopyAccess(*req))) {
      return std::nullopt;
    }
    return TFindUpFileInfo::get(job, cloud_path);
  }
  if (const auto* search = dynamic_cast<const TSourceSearchJobInfo*>(&job)) {
    // A source search is served only for a file that the IsSourceFile hook confirms.
    if (!rules.IsSourceFile || !rules.IsSourceFile(search->FilePath)) return std::nullopt;
    return TFindUpFileInfo::get(job, cloud_path);
  }
  return std::nullopt;  // shares come with their own checks
}

}  // namespace TransferRequestCheck
}  // namespace hw
