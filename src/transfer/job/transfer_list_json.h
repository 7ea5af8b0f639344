// The transfer list as the control interface prints it. Thread-safe.
#pragma once

#include <nlohmann/json.hpp>

#include "ui/model/transfer_list_model.h"

namespace hw {

// {"roots": [{id, caption, count, total_size, total_size_text, clear_enabled,
//   rows: [{key, file, location, location_id, path, size, size_text,
//   percentage, type, status, speed, speed_text, ...}]}]}
nlohmann::json TransferListJson(const std::vector<TTransferRootView>& roots);

}  // namespace hw
