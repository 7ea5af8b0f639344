/*
 * Creates a new entry stamped with the current UTC time.
 */
#include "core/file_tree/file_base_info.h"

#include <utility>

namespace hw {

TFileBaseInfo::TFileBaseInfo(std::string name) : FileName(std::move(name)), LastWriteTime(NowUtc()) {}

}  // namespace hw
