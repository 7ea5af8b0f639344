// The short way for the transfer engine and the other areas to change the
// transfer list: each call posts one command through MyJobFace (dropped while
// there is none). Thread-safe.
#pragma once

#include <cstdint>
#include <string>

#include "ui/model/transfer_face_commands.h"

namespace hw {

void PostTransferRowAdd(TTransferRowInfo row);
// See TVirTransferChildRemoveInfo for `remember_missing`.
void PostTransferRowRemove(const std::string& root_id, const std::string& pc_id, const std::string& file_path,
                           bool remember_missing = true);
void PostTransferRowLoading(const std::string& root_id, const std::string& pc_id, const std::string& file_path,
                            std::int64_t percentage, std::int64_t speed, std::int64_t remain_seconds);
void PostTransferRowLoaded(const std::string& root_id, const std::string& pc_id, const std::string& file_path,
                           std::int64_t used_seconds, std::int64_t speed);

}  // namespace hw
