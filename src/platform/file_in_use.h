// Whether another process holds a file open. Thread-safe.
#pragma once

#include <string>

namespace hw::platform {

// Linux form: try to take a write lease on the file; the kernel refuses it with
// "busy" while any other descriptor of the file is open. Where leases are not
// allowed (another owner without the lease capability, file systems without
// lease support) the answer is "not in use". A missing file is not in use.
bool IsFileInUse(const std::string& path);

}  // namespace hw::platform
