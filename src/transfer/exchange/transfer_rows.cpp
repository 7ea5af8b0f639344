/*
 * Turns the transfer handlers' row and speed updates into face-side posts. Rows are filled in with
 * the peer's display name, progress reports become a percentage, and byte counts go to the speed
 * thread when one exists.
 */
#include "transfer/exchange/transfer_rows.h"

#include "core/util/percentage_text.h"
#include "net/registry/my_net_pc_info.h"
#include "ui/model/transfer_face_posts.h"
#include "ui/model/transfer_speed_face_thread.h"

namespace hw::TransferRows {

void AddRow(const TRow& row) {
  TTransferRowInfo info;
  info.RootID = row.RootID;
  info.PcID = row.PcID;
  info.FilePath = row.FilePath;
  // Without the registry, the row shows the peer ID as its name.
  info.PcName = MyNetPcInfo != nullptr ? MyNetPcInfo->ReadPcName(row.PcID) : row.PcID;
  info.FileSize = row.FileSize;
  info.Position = row.Position;
  info.FileType = row.FileType;
  info.FileStatus = row.Status;
  info.IsMD5 = row.IsMD5;
  PostTransferRowAdd(std::move(info));
}

void RemoveRow(const std::string& root_id, const std::string& pc_id, const std::string& file_path) {
  PostTransferRowRemove(root_id, pc_id, file_path);
}

void Loading(const std::string& root_id, const std::string& pc_id, const std::string& file_path,
             const TTransferProgressReport& report) {
  // The percentage comes from the report's position and file size; speed and remaining seconds
  // pass through unchanged.
  PostTransferRowLoading(root_id, pc_id, file_path, MyPercentage::getPercent(report.Position, report.FileSize),
                         report.Speed, report.RemainSeconds);
}

void Loaded(const std::string& root_id, const std::string& pc_id, const std::string& file_path,
            std::int64_t used_seconds, std::int64_t speed) {
  PostTransferRowLoaded(root_id, pc_id, file_path, used_seconds, speed);
}

void AddUploadSpeed(std::int64_t bytes) {
  // While the speed thread is absent, the count is dropped, not queued.
  if (TransferSpeedFaceThread != nullptr) TransferSpeedFaceThread->AddUploadSpeed(bytes);
}

void AddDownloadSpeed(std::int64_t bytes) {
  if (TransferSpeedFaceThread != nullptr) TransferSpeedFaceThread->AddDownloadSpeed(bytes);
}

}  // namespace hw::TransferRows
