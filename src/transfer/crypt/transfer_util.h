// Small rules shared by both ends of a transfer connection: chunk size, who
// decides on MD5 checking, the chunk digest and the Boolean answer lines.
// Thread-safe (pure functions).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hw::TransferUtil {

// Bytes per chunk: one file read, one write and one acknowledgement each.
inline constexpr int kChunkSize = 524288;
// Largest piece between two stop/speed checks.
inline constexpr int kPieceSize = 1024;

// Whether the sender decides on MD5 checking for this file type ("Backup",
// "Transfer"); for every other type the receiver decides.
bool getIsSendMD5Activate(std::string_view file_type);

// MD5 of the first `size` bytes as 32 upper-case hex digits; size <= 0 digests nothing.
std::string getMD5Buffer(const std::uint8_t* buf, int size);

// A Boolean answer line: a non-zero integer or "True" (any case) is true;
// anything else, an empty line included, is false.
bool ReadBoolText(std::string_view line);
// How a Boolean answer is written: "-1" or "0".
std::string_view BoolText(bool value);

}  // namespace hw::TransferUtil
