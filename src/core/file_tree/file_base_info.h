// TFileBaseInfo: name, size and last-write time of one file or folder entry;
// the base of every snapshot record and of the models' file records.
// A plain value type; not thread-safe.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/date_time.h"

namespace hw {

struct TFileBaseInfo {
  std::string FileName;  // the entry's name within its folder, not a path
  std::int64_t FileSize = 0;
  DateTime LastWriteTime{};

  TFileBaseInfo() = default;
  // A new entry: size 0, time = now.
  explicit TFileBaseInfo(std::string name);

  void SetFileInfo(std::int64_t size, DateTime time) {
    FileSize = size;
    LastWriteTime = time;
  }

  // Name, size and time alone; lets a folder record be copied without its maps.
  TFileBaseInfo EntryOnly() const { return TFileBaseInfo(*this); }
};

}  // namespace hw
