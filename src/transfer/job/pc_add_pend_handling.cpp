/*
 * Handles peer messages announcing pending transfers: a backup file under the down-pending root,
 * or a search or restore file under the up-pending root. Each message is checked for a known peer,
 * sound sizes and a plain path. If it passes, it becomes a Waiting row in the transfer list, and a
 * backup also records its pending size with the registry. The handlers are installed in the
 * process-wide message table and capture this object; the destructor removes them while still
 * registered.
 */
#include "transfer/job/pc_add_pend_handling.h"

#include <cstdint>
#include <memory>

#include "core/settings/computer_id.h"
#include "net/msg/msg_handlers.h"
#include "net/msg/msgs_pc_add_pend.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/net_pc_change_infos.h"
#include "ui/model/transfer_face_commands.h"

namespace hw {

namespace {

// Shown in a list and used as a row key, never as a file: still no control
// characters and a bounded length.
bool IsPlainPath(const std::string& path) {
  if (path.empty() || path.size() > TPcAddPendHandling::kMaxPathBytes) return false;
  for (unsigned char c : path) {
    // Bytes are compared as unsigned, so multi-byte UTF-8 passes; only C0 control characters and
    // DEL fail.
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool AreSizesSound(std::int64_t file_size, std::int64_t position) {
  // Example: size 100 with position 100 passes; position 101, or size -1, fails.
  return file_size >= 0 && position >= 0 && position <= file_size;
}

}  // namespace

TPcAddPendHandling::~TPcAddPendHandling() {
  if (registered_) UnregisterHandlers();
}

bool TPcAddPendHandling::IsKnownPc(const std::string& pc_id) const {
  // The ID's form is checked before the registry is read, and the lookup skips backup paths.
  return MyComputerID::IsValidID(pc_id) && registry_.ReadOnePc(pc_id, NetPcDepth::WithoutBackupPaths).has_value();
}

void TPcAddPendHandling::AddRow(const std::string& root_id, const std::string& pc_id, const std::string& path,
                                std::int64_t file_size, std::int64_t position, const std::string& file_type) {
  TTransferRowInfo row;
  row.RootID = root_id;
  row.PcID = pc_id;
  row.FilePath = path;
  row.PcName = registry_.ReadPcName(pc_id);
  row.FileSize = file_size;
  row.Position = position;
  row.FileType = file_type;
  row.FileStatus = std::string(TransferStatusWord::Waiting);
  face_.AddChange(std::make_unique<TVirTransferChildAddInfo>(std::move(row)));
}

bool TPcAddPendHandling::HandleDownBackup(const TPcAddDownPendBackupFileMsg& msg) {
  if (!IsKnownPc(msg.iPcID) || !AreSizesSound(msg.iFileSize, msg.iPosition) || !IsPlainPath(msg.iUpFilePath)) {
    // A rejected message posts nothing; the registered handlers ignore the result, so it is
    // dropped silently.
    return false;
  }
  AddRow(std::string(TransferRootID::DownPend), msg.iPcID, msg.iUpFilePath, msg.iFileSize, msg.iPosition,
         std::string(TransferFileType::Backup));
  // Posted after the row, to the registry's own change queue.
  registry_.AddChange(std::make_unique<TNetPcBackupPendingInfo>(msg.iPcID, msg.iFileSize));
  return true;
}

bool TPcAddPendHandling::HandleUpPend(const TPcAddUpPendFileMsg& msg, const std::string& file_type) {
  if (!IsKnownPc(msg.iPcID) || !AreSizesSound(msg.iFileSize, msg.iPosition) || !IsPlainPath(msg.iFilePath)) {
    return false;
  }
  AddRow(std::string(TransferRootID::UpPend), msg.iPcID, msg.iFilePath, msg.iFileSize, msg.iPosition, file_type);
  return true;
}

void TPcAddPendHandling::RegisterHandlers() {
  MsgHandlers::Set<TPcAddDownPendBackupFileMsg>(
      [this](TPcAddDownPendBackupFileMsg& msg) { HandleDownBackup(msg); });
  MsgHandlers::Set<TPcAddUpPendSearchFileMsg>(
      [this](TPcAddUpPendSearchFileMsg& msg) { HandleUpPend(msg, std::string(TransferFileType::Search)); });
  MsgHandlers::Set<TPcAddUpPendRestoreFileMsg>(
      [this](TPcAddUpPendRestoreFileMsg& msg) { HandleUpPend(msg, std::string(TransferFileType::Restore)); });
  registered_ = true;
}

void TPcAddPendHandling::UnregisterHandlers() {
  // Removes the handlers for the three message types this object installs, so none is left calling
  // into it.
  for (std::string_view type : {TPcAddDownPendBackupFileMsg::kMsgType, TPcAddUpPendSearchFileMsg::kMsgType,
                                TPcAddUpPendRestoreFileMsg::kMsgType}) {
    MsgHandlers::Remove(type);
  }
  registered_ = false;
}

}  // namespace hw
