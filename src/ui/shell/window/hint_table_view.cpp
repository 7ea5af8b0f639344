/*
 * A read-only table view with whole-row selection that, after its normal painting, draws a centred
 * placeholder hint whenever a hint is set and there is no model or the model reports no rows;
 * SetEmptyHint stores the text and schedules a repaint.
 */
#include "ui/shell/window/hint_table_view.h"

#include <QHeaderView>
#include <QPainter>

namespace hw {

THintTableView::THintTableView(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setShowGrid(false);
  setAlternatingRowColors(true);
  verticalHeader()->hide();
  // Rows are one font line tall plus 6 pixels, e.g. a 16-pixel line gives 22-pixel rows.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(false);
}

void THintTableView::SetEmptyHint(const QString& hint) {
  hint_ = hint;
  // Repaints at once, so a new or cleared hint shows without waiting for another paint.
  viewport()->update();
}

void THintTableView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  // The hint is drawn over the finished table, and a view with no model counts as empty.
  if (hint_.isEmpty() || (model() != nullptr && model()->rowCount() > 0)) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::PlaceholderText));
  // An 8-pixel margin on every side keeps the wrapped hint off the edges.
  painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, hint_);
}

}  // namespace hw
