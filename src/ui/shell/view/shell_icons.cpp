/*
 * Hands out icons from two caches. The drawn icons are kept by key and each is made once through
 * MakeOwnIcon. Desktop icons are kept by lower-cased extension and each is looked up once through
 * the MIME database, the icon theme and the file icon provider. Lookups by path and folder ask the
 * file icon provider first, then fall back to the extension cache or to the drawn icons.
 */
#include "ui/shell/view/shell_icons.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include "ui/shell/view/own_icon_painter.h"

namespace hw {

ShellIcons::ShellIcons() = default;

QIcon ShellIcons::Own(int key) {
  auto found = own_.find(key);
  // Each key is built on its first request and kept. QIcon copies share their data, so returning
  // copies is cheap.
  if (found == own_.end()) found = own_.insert(key, MakeOwnIcon(key));
  return found.value();
}

// The enum value is an offset inside its key group: Folder gives key 0 + 1 = 1, and TransAction
// Analyze gives 200 + 8 = 208.
QIcon ShellIcons::ShellFile(TShellFileIcon which) { return Own(kOwnIconShellFile + static_cast<int>(which)); }

QIcon ShellIcons::BackupStatus(TBackupStatusIcon which) {
  return Own(kOwnIconBackupStatus + static_cast<int>(which));
}

QIcon ShellIcons::TransAction(TTransActionIcon which) { return Own(kOwnIconTransAction + static_cast<int>(which)); }

QIcon ShellIcons::Application() { return Own(kOwnIconApplication); }

QIcon ShellIcons::FolderIcon() {
  const QIcon desktop = provider_.icon(QFileIconProvider::Folder);
  return desktop.isNull() ? ShellFile(TShellFileIcon::Folder) : desktop;
}

QIcon ShellIcons::IconByFilePath(const QString& path) {
  const QFileInfo info(path);
  if (info.exists()) {
    if (info.isDir()) return FolderIcon();
    const QIcon desktop = provider_.icon(info);
    if (!desktop.isNull()) return desktop;
  }
  // Reached for a path that does not exist and for an existing file the provider has no icon for.
  return IconByFileExt(info.fileName());
}

QIcon ShellIcons::IconByFileExt(const QString& name) {
  const QString suffix = QFileInfo(name).suffix().toLower();
  // The key is the lower-cased suffix, so "A.TXT" and "b.txt" share one entry, and all names
  // without a suffix share one entry.
  if (const auto cached = by_ext_.constFind(suffix); cached != by_ext_.constEnd()) return cached.value();

  QIcon icon;
  if (!suffix.isEmpty()) {
    // By name only: no disk access, and the file need not exist.
    const QMimeDatabase mime_db;
    // The base name "x" only carries the suffix into an extension match.
    const QMimeType mime = mime_db.mimeTypeForFile(QStringLiteral("x.") + suffix, QMimeDatabase::MatchExtension);
    icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(mime.genericIconName());
  }
  if (icon.isNull()) icon = provider_.icon(QFileIconProvider::File);
  if (icon.isNull()) icon = ShellFile(TShellFileIcon::File);
  // Fallback results are cached too, so each extension is looked up only once.
  by_ext_.insert(suffix, icon);
  return icon;
}

}  // namespace hw
