// ShellIcons: the one source of icons for every view. File and folder icons come
// from the desktop (Qt's file icon provider and the icon theme, by MIME type);
// the program's own icons (file, folder, backup status, transfer action, the
// application) are drawn in code, so they need no image plugin and scale to any
// size. Icons are cached; interface thread only.
#pragma once

#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QString>

namespace hw {

enum class TShellFileIcon { File = 0, Folder = 1, FolderExpand = 2 };

enum class TBackupStatusIcon {
  FileIncompleted = 0,
  FilePartcompleted = 1,
  Filecompleted = 2,
  FolderIncompleted = 3,
  FolderPartcompleted = 4,
  Foldercompleted = 5,
};

enum class TTransActionIcon {
  Waiting = 0,
  DownLoading = 1,
  Loaded = 2,
  LoadedError = 3,
  Recycle = 4,
  CopyFile = 5,
  Disable = 6,
  UpLoading = 7,
  Analyze = 8,
};

inline constexpr int kTransActionIconCount = 9;
inline constexpr int kBackupStatusIconCount = 6;

class ShellIcons {
 public:
  ShellIcons();

  // The program's own icons.
  QIcon ShellFile(TShellFileIcon which);
  QIcon BackupStatus(TBackupStatusIcon which);
  QIcon TransAction(TTransActionIcon which);
  QIcon Application();

  // The desktop's icon for an existing file or folder; for a path that does not
  // exist, the icon of its extension. Never null.
  QIcon IconByFilePath(const QString& path);
  // The desktop's icon for the name's extension; the file need not exist (no
  // disk access). Never null: the program's file icon when the desktop has none.
  QIcon IconByFileExt(const QString& name);
  // The desktop's folder icon, else the program's.
  QIcon FolderIcon();

 private:
  QIcon Own(int key);

  QFileIconProvider provider_;
  QHash<int, QIcon> own_;
  QHash<QString, QIcon> by_ext_;
};

}  // namespace hw
