// Size and speed texts shown in every view ("1.5 KB", "117 MB", "1.5 MB / S")
// and their reading back for column sorting. Thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hw::MySize {

// Unit GB, MB, KB or B, each chosen only when the size is strictly greater than
// the unit (1024 bytes is "1024 B"); three significant digits at most, truncated.
std::string getFileSizeStr(std::int64_t size);

// Reads a size text back, as precisely as it shows ("1.5 KB" reads as 1536);
// 0 if unreadable.
std::int64_t getFileSize(std::string_view text);

// -1, 0 or 1.
int compareSize(std::int64_t a, std::int64_t b);

// Bytes per second as text: "1.5 MB / S".
std::string getSpeedStr(std::int64_t bytes_per_second);

}  // namespace hw::MySize
