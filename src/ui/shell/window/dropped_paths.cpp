#include "ui/shell/window/dropped_paths.h"

#include <QMimeData>

namespace hw {

std::vector<std::string> LocalPathsFromUrls(const QList<QUrl>& urls) {
  std::vector<std::string> paths;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    QString path = url.toLocalFile();
    // A folder dragged from some file managers ends in "/"; the item key has none.
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    if (path.isEmpty()) continue;
    paths.push_back(path.toStdString());
  }
  return paths;
}

std::vector<std::string> LocalPathsFromDrop(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return {};
  return LocalPathsFromUrls(mime->urls());
}

}  // namespace hw
