// Where a file being received is gathered before it replaces its target, and
// from where a broken-off receive may go on. The cloud scan recognises the
// suffix and never takes such a file for a copy. Thread-safe (pure functions).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hw::PartialFile {

inline constexpr std::string_view kPartialSuffix = ".hwpart";

// "<target>.hwpart".
std::string PathOf(const std::string& target);
bool IsPartialPath(std::string_view path);

// Where a receive resumes with a partial file of `partial_size` bytes: whole
// chunks only, never beyond `file_size`; 0 for anything negative.
std::int64_t ResumePosition(std::int64_t partial_size, std::int64_t file_size);

}  // namespace hw::PartialFile
