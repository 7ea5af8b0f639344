/*
 * Wraps each transfer row change in its command and posts it through the global MyJobFace. The
 * command is dropped when no face is set.
 */
#include "ui/model/transfer_face_posts.h"

namespace hw {

namespace {

void Post(std::unique_ptr<TJobFaceChangeInfo> command) {
  if (MyJobFace != nullptr) MyJobFace->AddChange(std::move(command));
}

}  // namespace

// The added time defaults to the moment the command is constructed, not the moment it runs.
void PostTransferRowAdd(TTransferRowInfo row) { Post(std::make_unique<TVirTransferChildAddInfo>(std::move(row))); }

void PostTransferRowRemove(const std::string& root_id, const std::string& pc_id, const std::string& file_path,
                           bool remember_missing) {
  // Row keys are built here with TransferRowKey, so posters pass only the computer and path. The
  // result matches the key that the add command builds for the same row.
  Post(std::make_unique<TVirTransferChildRemoveInfo>(root_id, TransferRowKey(pc_id, file_path), remember_missing));
}

void PostTransferRowLoading(const std::string& root_id, const std::string& pc_id, const std::string& file_path,
                            std::int64_t percentage, std::int64_t speed, std::int64_t remain_seconds) {
  Post(std::make_unique<TVirTransferChildLoadingInfo>(root_id, TransferRowKey(pc_id, file_path), percentage, speed,
                                                      remain_seconds));
}

void PostTransferRowLoaded(const std::string& root_id, const std::string& pc_id, const std::string& file_path,
                           std::int64_t used_seconds, std::int64_t speed) {
  Post(std::make_unique<TVirTransferChildLoadedInfo>(root_id, TransferRowKey(pc_id, file_path), used_seconds, speed));
}

}  // namespace hw
