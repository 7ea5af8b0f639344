// The local paths of files dropped from a file manager: every local file URL
// of the drop, in order, at full length (never cut short). Other URLs
// (remote, empty) are skipped. Thread-safe (no state).
#pragma once

#include <QList>
#include <QUrl>
#include <string>
#include <vector>

class QMimeData;

namespace hw {

std::vector<std::string> LocalPathsFromUrls(const QList<QUrl>& urls);
std::vector<std::string> LocalPathsFromDrop(const QMimeData* mime);

}  // namespace hw
