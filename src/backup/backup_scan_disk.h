// What source scanning asks of the disk, behind one interface so that tests
// can make a listing fail or a file be in use. The default is the platform's
// file system. Also the one rule of which listed entries a scan takes, shared
// by every scanner of the program. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace hw {

class TBackupScanDisk {
 public:
  virtual ~TBackupScanDisk() = default;
  // False when the listing did not finish cleanly: its content is unknown.
  virtual bool ListDirectory(const std::string& folder, std::vector<platform::DirEntry>& out) const;
  // The entry itself, links not followed; nothing when it cannot be read.
  virtual std::optional<platform::DirEntry> StatPath(const std::string& path) const;
  virtual bool IsFileInUse(const std::string& path) const;
  // Still a mounted disk's root.
  virtual bool IsDriver(const std::string& path) const;
};

const TBackupScanDisk& DefaultBackupScanDisk();

namespace BackupFileScanUtil {

// Which listed entries a scan takes: regular files and real folders, whatever
// their names (a leading dot hides nothing here: dotfiles are often what a
// user most wants kept). Symbolic links are neither recorded nor followed, so
// a scan never leaves its item and no link can make it loop; sockets, pipes
// and devices hold no data to keep.
bool IsScannedEntry(const platform::DirEntry& entry);

}  // namespace BackupFileScanUtil

}  // namespace hw
