// Paints the program's own icons (file, folders, backup status, transfer
// actions, the application) on a 16x16 design grid scaled to any size, and
// wraps them as QIcons. PaintOwnIcon may run on any thread painting a QImage;
// icons are for the interface thread.
#pragma once

#include <QIcon>
#include <QPainter>
#include <QRectF>

namespace hw {

// Keys of the drawn icons; the groups are spaced so a key names one icon.
inline constexpr int kOwnIconShellFile = 0;         // + TShellFileIcon
inline constexpr int kOwnIconBackupStatus = 100;    // + TBackupStatusIcon
inline constexpr int kOwnIconTransAction = 200;     // + TTransActionIcon
inline constexpr int kOwnIconApplication = 300;

void PaintOwnIcon(QPainter& painter, const QRectF& rect, int key);

// A scalable icon that draws `key`; disabled mode is drawn faded.
QIcon MakeOwnIcon(int key);

}  // namespace hw
