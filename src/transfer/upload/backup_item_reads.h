// Locked reads of this computer's backup items that the transfer handlers
// need: whether a path still belongs to an item, and whether it is a file the
// model knows. Without a backup model both answer false. Thread-safe.
#pragma once

#include <string>

namespace hw::BackupItemReads {

// Whether an item contains (or is) `path`.
bool ItemExists(const std::string& path);
// Whether `path` is a file of one of the items.
bool IsBackupFile(const std::string& path);
// The item's password when it is encrypted, else empty.
std::string Password(const std::string& path);

}  // namespace hw::BackupItemReads
