#include "ui/shell/settings/folder_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QTemporaryFile>
#include <QThreadPool>

#include "core/util/disk_info.h"
#include "core/util/size_text.h"

namespace hw {

namespace {

// The folder itself when it exists, else the nearest parent that does: the
// folder would be created there.
QString NearestExisting(const QString& path) {
  QFileInfo info(QDir::cleanPath(path));
  while (!info.exists()) {
    const QString parent = info.absolutePath();
    if (parent == info.absoluteFilePath()) return {};
    info.setFile(parent);
  }
  return info.isDir() ? info.absoluteFilePath() : QString();
}

}  // namespace

TFolderCheckResult CheckFolder(const std::string& path) {
  TFolderCheckResult result;
  const QString qpath = QString::fromStdString(path);
  if (qpath.isEmpty() || !QDir::isAbsolutePath(qpath)) return result;
  const QString existing = NearestExisting(qpath);
  if (existing.isEmpty()) return result;
  // Permission bits lie on some mounts; a real file written and removed does not.
  QTemporaryFile probe(existing + QStringLiteral("/.hw-write-probe-XXXXXX"));
  result.Writable = probe.open();
  result.FreeBytes = MyHardDisk::getHardDiskFreeSize(existing.toStdString());
  return result;
}

void CheckFolderAsync(QObject* receiver, const QString& path, std::function<void(TFolderCheckResult)> done) {
  QPointer<QObject> guarded(receiver);
  const std::string folder = path.toStdString();
  QThreadPool::globalInstance()->start([guarded, folder, done = std::move(done)]() mutable {
    const TFolderCheckResult result = CheckFolder(folder);
    // Delivered through the application object, which outlives every window;
    // whether the receiver still exists is asked on its own thread.
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    QMetaObject::invokeMethod(
        app,
        [guarded, result, done = std::move(done)] {
          if (guarded != nullptr) done(result);
        },
        Qt::QueuedConnection);
  });
}

QString FolderCheckText(const TFolderCheckResult& result) {
  if (!result.Writable) return QStringLiteral("This folder can not be written");
  if (result.FreeBytes < 0) return QStringLiteral("Free space unknown");
  return QStringLiteral("Free space: ") + QString::fromStdString(MySize::getFileSizeStr(result.FreeBytes));
}

}  // namespace hw
