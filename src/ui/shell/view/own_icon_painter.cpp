/*
 * Draws the application's own icons as vector shapes on a 16 by 16 grid, scaled to whatever
 * rectangle is asked for. PaintOwnIcon maps a key to a drawing family (shell file or folder,
 * backup status, transfer action, application) and passes the offset within the family to its
 * drawer, which builds the picture from small shared pieces such as pages, folders, badges, checks
 * and crosses. MakeOwnIcon wraps a key in an icon engine, so the same drawing serves every size
 * and the disabled mode.
 */
#include "ui/shell/view/own_icon_painter.h"

#include <QIconEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace hw {

namespace {

const QColor kOutline(90, 90, 90);
const QColor kPaper(250, 250, 250);
const QColor kFolder(236, 190, 70);
const QColor kFolderDark(196, 148, 40);
const QColor kGreen(46, 160, 67);
const QColor kRed(208, 52, 44);
const QColor kOrange(240, 140, 30);
const QColor kBlue(40, 110, 210);
const QColor kGrey(130, 130, 130);

// Every stroke gets round joins and caps, which keeps thick check marks and crosses from showing
// sharp spikes at small sizes.
void Pen(QPainter& p, const QColor& color, double width) {
  QPen pen(color, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
}

void DrawPage(QPainter& p) {
  QPolygonF page;
  // A page with its top-right corner cut off; the polyline after it draws the folded corner.
  page << QPointF(3, 1) << QPointF(10, 1) << QPointF(13, 4) << QPointF(13, 15) << QPointF(3, 15);
  Pen(p, kOutline, 1);
  p.setBrush(kPaper);
  p.drawPolygon(page);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF() << QPointF(10, 1) << QPointF(10, 4) << QPointF(13, 4));
}

// The darker back with its tab is drawn first, and the lighter front covers it: slanted to the
// right when open, a plain rectangle when closed.
void DrawFolder(QPainter& p, bool open) {
  Pen(p, kFolderDark, 1);
  p.setBrush(kFolderDark);
  QPolygonF back;
  back << QPointF(1, 3) << QPointF(6, 3) << QPointF(7.5, 4.5) << QPointF(15, 4.5) << QPointF(15, 14) << QPointF(1, 14);
  p.drawPolygon(back);
  p.setBrush(kFolder);
  QPolygonF front;
  if (open) {
    front << QPointF(3, 7) << QPointF(15.5, 7) << QPointF(13.5, 14) << QPointF(1, 14);
  } else {
    front << QPointF(1, 6) << QPointF(15, 6) << QPointF(15, 14) << QPointF(1, 14);
  }
  p.drawPolygon(front);
}

// A small round badge in the lower right corner.
void DrawBadge(QPainter& p, const QColor& color) {
  Pen(p, Qt::white, 1);
  p.setBrush(color);
  // The disc spans 8 to 15.5 on the grid, and the white outline sets it apart from the picture
  // underneath.
  p.drawEllipse(QRectF(8, 8, 7.5, 7.5));
}

void DrawCheck(QPainter& p, const QColor& color, double width, const QRectF& box) {
  Pen(p, color, width);
  p.setBrush(Qt::NoBrush);
  // Three points: the middle of the left edge, 40 percent across the bottom, then the top right
  // corner.
  p.drawPolyline(QPolygonF() << QPointF(box.left(), box.center().y())
                             << QPointF(box.left() + box.width() * 0.4, box.bottom())
                             << QPointF(box.right(), box.top()));
}

void DrawCross(QPainter& p, const QColor& color, double width, const QRectF& box) {
  Pen(p, color, width);
  p.drawLine(box.topLeft(), box.bottomRight());
  p.drawLine(box.topRight(), box.bottomLeft());
}

void DrawArrow(QPainter& p, const QColor& color, bool down) {
  Pen(p, color, 1);
  p.setBrush(color);
  QPolygonF arrow;
  if (down) {
    arrow << QPointF(6, 1.5) << QPointF(10, 1.5) << QPointF(10, 8) << QPointF(13.5, 8) << QPointF(8, 14.5)
          << QPointF(2.5, 8) << QPointF(6, 8);
  } else {
    arrow << QPointF(6, 14.5) << QPointF(10, 14.5) << QPointF(10, 8) << QPointF(13.5, 8) << QPointF(8, 1.5)
          << QPointF(2.5, 8) << QPointF(6, 8);
  }
  p.drawPolygon(arrow);
}

void DrawBackupStatus(QPainter& p, int which) {
  // Offsets 0 to 2 mark a page and 3 to 5 a folder, with the same three badges on each; offset 4,
  // for example, draws a folder with the half disc.
  const bool folder = which >= 3;
  if (folder) {
    DrawFolder(p, false);
  } else {
    DrawPage(p);
  }
  switch (which % 3) {
    case 0:  // incompleted
      DrawBadge(p, kRed);
      DrawCross(p, Qt::white, 1.2, QRectF(10.3, 10.3, 3, 3));
      break;
    case 1:  // partially completed: half a disc
      DrawBadge(p, kPaper);
      p.setPen(Qt::NoPen);
      p.setBrush(kOrange);
      // Angles are in sixteenths of a degree: starting at 12 o'clock and sweeping 180 degrees
      // counterclockwise fills the left half.
      p.drawPie(QRectF(8, 8, 7.5, 7.5), 90 * 16, 180 * 16);
      Pen(p, kOrange, 1);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(8, 8, 7.5, 7.5));
      break;
    default:  // completed
      DrawBadge(p, kGreen);
      DrawCheck(p, Qt::white, 1.3, QRectF(10, 10.2, 3.6, 3.4));
      break;
  }
}

void DrawTransAction(QPainter& p, int which) {
  switch (which) {
    case 0: {  // waiting: a clock
      Pen(p, kGrey, 1.2);
      p.setBrush(kPaper);
      p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      p.drawLine(QPointF(8, 8), QPointF(8, 4));
      p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
      break;
    }
    case 1: DrawArrow(p, kBlue, true); break;
    case 2: DrawCheck(p, kGreen, 2.2, QRectF(2, 3.5, 12, 9)); break;
    case 3:
      // A smaller check moved to the upper left leaves room for the red cross badge in the corner.
      DrawCheck(p, kGreen, 2, QRectF(1.5, 2.5, 9, 7));
      DrawBadge(p, kRed);
      DrawCross(p, Qt::white, 1.2, QRectF(10.3, 10.3, 3, 3));
      break;
    case 4: {  // recycle: a bin
      Pen(p, kOutline, 1);
      p.setBrush(kGrey.lighter(150));
      p.drawPolygon(QPolygonF() << QPointF(3.5, 4.5) << QPointF(12.5, 4.5) << QPointF(11.5, 15) << QPointF(4.5, 15));
      p.drawLine(QPointF(2, 3), QPointF(14, 3));
      p.drawLine(QPointF(6.5, 1.5), QPointF(9.5, 1.5));
      p.drawLine(QPointF(6.5, 7), QPointF(6.8, 13));
      p.drawLine(QPointF(9.5, 7), QPointF(9.2, 13));
      break;
    }
    case 5: {  // copying: two pages
      p.save();
      // Translation comes before scaling, so the back page's x range 3 to 13 becomes 0.55 to 9.05,
      // and the front page's (translated by 3) becomes 5.55 to 14.05.
      p.translate(-2, -1);
      p.scale(0.85, 0.85);
      DrawPage(p);
      p.restore();
      p.save();
      p.translate(3, 2.5);
      p.scale(0.85, 0.85);
      DrawPage(p);
      p.restore();
      break;
    }
    case 6: {  // disabled
      Pen(p, kRed, 1.8);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(2, 2, 12, 12));
      p.drawLine(QPointF(4, 12), QPointF(12, 4));
      break;
    }
    case 7: DrawArrow(p, kGreen, false); break;
    default: {  // analysing: a magnifier
      Pen(p, kOutline, 1.6);
      p.setBrush(kPaper);
      p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
      Pen(p, kOutline, 2.4);
      p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
      break;
    }
  }
}

void DrawApplication(QPainter& p) {
  // Three stacked discs: copies kept on several computers.
  const QColor colors[] = {kBlue.darker(130), kBlue, kBlue.lighter(130)};
  for (int i = 0; i < 3; ++i) {
    // Tops are 9.5, 6 and 2.5; the bottom disc is drawn first so each higher disc overlaps the one
    // below.
    const double top = 9.5 - i * 3.5;
    Pen(p, Qt::white, 0.8);
    p.setBrush(colors[i]);
    p.drawRoundedRect(QRectF(1.5, top, 13, 5), 2.5, 2.5);
  }
  // The check sits on the top disc, which spans 2.5 to 7.5.
  DrawCheck(p, Qt::white, 1.3, QRectF(5.5, 3, 5, 2.5));
}

class OwnIconEngine : public QIconEngine {
 public:
  explicit OwnIconEngine(int key) : key_(key) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    // The disabled mode is drawn at 40 percent opacity; save and restore keep that opacity from
    // leaking into the caller's painter.
    if (mode == QIcon::Disabled) painter->setOpacity(0.4);
    PaintOwnIcon(*painter, rect, key_);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    // A new pixmap's content is undefined, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  // The copy keeps only the key; the engine has no other state.
  QIconEngine* clone() const override { return new OwnIconEngine(key_); }
  QString key() const override { return QStringLiteral("hwOwnIcon"); }
  // A plain engine counts as null, and QIcon::isNull reports what the engine says, so this keeps
  // these icons from looking empty.
  bool isNull() override { return false; }

 private:
  int key_;
};

}  // namespace

void PaintOwnIcon(QPainter& painter, const QRectF& rect, int key) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(rect.topLeft());
  // One grid unit becomes a sixteenth of the rectangle; a 32 by 32 rectangle, for example, gives a
  // scale of 2.
  painter.scale(rect.width() / 16.0, rect.height() / 16.0);
  // Keys are tested from the Application base down, so a key falls into the highest base it
  // reaches; kOwnIconTransAction + 3, for example, draws the check with the red cross badge.
  if (key >= kOwnIconApplication) {
    DrawApplication(painter);
  } else if (key >= kOwnIconTransAction) {
    DrawTransAction(painter, key - kOwnIconTransAction);
  } else if (key >= kOwnIconBackupStatus) {
    DrawBackupStatus(painter, key - kOwnIconBackupStatus);
  } else if (key == kOwnIconShellFile) {
    DrawPage(painter);
  } else {
    // Every key not matched above draws a folder, and only kOwnIconShellFile + 2 draws it open.
    DrawFolder(painter, key == kOwnIconShellFile + 2);
  }
  painter.restore();
}

QIcon MakeOwnIcon(int key) { return QIcon(new OwnIconEngine(key)); }  // QIcon owns the engine

}  // namespace hw
