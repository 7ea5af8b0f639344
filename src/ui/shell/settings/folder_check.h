// Checks a folder the user typed (can it be written; free space on its disk)
// away from the interface thread and reports back on the receiver's thread.
// CheckFolder blocks and is for workers; CheckFolderAsync may be called on the
// interface thread. Thread-safe.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace hw {

struct TFolderCheckResult {
  bool Writable = false;       // the folder, or the nearest existing parent it would be made in
  std::int64_t FreeBytes = 0;  // free space of its disk; -1 when it can not be queried
};

TFolderCheckResult CheckFolder(const std::string& path);

// `done` runs on the interface thread, and not at all once `receiver` is gone.
void CheckFolderAsync(QObject* receiver, const QString& path, std::function<void(TFolderCheckResult)> done);

// "Free space: 1.5 GB", "This folder can not be written", ...
QString FolderCheckText(const TFolderCheckResult& result);

}  // namespace hw
