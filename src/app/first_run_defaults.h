// What a first start (no state file) sets up: the default folder for other
// computers' copies and the default local-backup destination.
#pragma once

#include <string>

namespace hw {

// Creates the default local-backup destination folder and stores it as an
// enabled destination; returns its path (empty if the folder cannot be made).
std::string SetUpDefaultLocalBackupDestination();

}  // namespace hw
