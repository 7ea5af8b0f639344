// What one transfer handler needs to know about its file, built from the job on
// either side: the peer, the size, time and reached position, the type, the
// path that names its row in the transfer list and the local file read or
// written. A plain value type.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/date_time.h"

namespace hw {

struct TTransferFileInfo {
  std::string PcID;  // the peer
  std::int64_t FileSize = 0;
  std::int64_t Position = 0;
  DateTime FileTime{};
  std::string FileType;
  std::string PendPath;
  std::string LoadPath;
};

}  // namespace hw
