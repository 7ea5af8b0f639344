#include "ui/shell/window/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace hw {

namespace {

// A rounded blue tile with three stacked white discs: copies kept on several computers.
QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size / 64.0;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x6f, 0xb2));
  p.drawRoundedRect(QRectF(2 * s, 2 * s, 60 * s, 60 * s), 12 * s, 12 * s);
  for (int i = 0; i < 3; ++i) {
    const qreal top = (14 + i * 13) * s;
    p.setBrush(i == 0 ? QColor(0xff, 0xc8, 0x3d) : QColor(Qt::white));
    p.drawEllipse(QRectF(14 * s, top, 36 * s, 12 * s));
  }
  return pixmap;
}

}  // namespace

QIcon HoardwellAppIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(DrawIcon(size));
  return icon;
}

}  // namespace hw
