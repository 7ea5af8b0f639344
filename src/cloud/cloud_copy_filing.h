// What the receiving side calls to file a copy another computer places here.
// Each call posts the model command and the state-file command together, so
// the two stay in step. Copies are named by their parts (cloud_paths.h); a
// malformed owner ID or source path posts nothing and gives false. A copy's
// size is counted in its owner's used space once: completing it twice, or
// receiving it again, adds nothing more, and a replacement of another size
// changes the total by the difference. Thread-safe; needs MyCloudFileInfo and
// MyCloudFileXmlWrite (without them nothing is posted and the result is false).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/date_time.h"

namespace hw {

// The copy starts or resumes arriving: one "Loading" record with its size and time.
bool CloudRecordLoading(const std::string& cloud_path, std::string_view owner_id, std::string_view source_path,
                        std::int64_t file_size, DateTime file_time);

// The copy is complete on disk: "Loaded", counted in the owner's used space.
bool CloudCompleteCopy(const std::string& cloud_path, std::string_view owner_id, std::string_view source_path,
                       std::int64_t file_size);

// An identical file was already in place: recorded "Loaded" and counted at once.
bool CloudRecordExisting(const std::string& cloud_path, std::string_view owner_id, std::string_view source_path,
                         std::int64_t file_size, DateTime file_time);

// The copy failed for good: its record goes (and its size from the used space
// if it was counted). With `delete_file`, the disk file goes too, confined below
// the owner's folder and never through a symbolic link. A receiver that keeps
// an older complete copy in place calls CloudRecordExisting with its size and
// time instead.
bool CloudRemoveCopy(const std::string& cloud_path, std::string_view owner_id, std::string_view source_path,
                     bool delete_file = true);

}  // namespace hw
