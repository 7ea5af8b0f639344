/*
 * A flat model over text rows that hands them to the view in batches of kBatchRows: rowCount
 * reports only shown_ rows, and the view calls canFetchMore and fetchMore as it scrolls to insert
 * the next batch. SetRows either repaints in place, when the new keys match the old ones position
 * by position, or resets the model and starts again from one batch.
 */
#include "ui/shell/window/rows_table_model.h"

#include <algorithm>

namespace hw {

TRowsTableModel::TRowsTableModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)) {}

void TRowsTableModel::SetRows(std::vector<TTextRow> rows) {
  // Same count and the same key at every index; keys a, b followed by b, a do not match and cause
  // a reset.
  const bool same_keys = rows.size() == rows_.size() &&
                         std::equal(rows.begin(), rows.end(), rows_.begin(),
                                    [](const TTextRow& a, const TTextRow& b) { return a.Key == b.Key; });
  if (same_keys) {
    rows_ = std::move(rows);
    // shown_ keeps its value, so rows already fetched stay fetched and only their cells repaint;
    // with nothing shown there is nothing to signal.
    if (shown_ > 0) emit dataChanged(index(0, 0), index(shown_ - 1, columnCount() - 1));
    return;
  }
  beginResetModel();
  rows_ = std::move(rows);
  // A reset shows at most one batch: 2,500 rows start with 1,000 shown.
  shown_ = std::min(TotalRows(), kBatchRows);
  endResetModel();
}

int TRowsTableModel::FindKey(const QString& key) const {
  // Searches every row, fetched or not, so the result may lie past rowCount(); with duplicate keys
  // the first wins.
  for (int i = 0; i < TotalRows(); ++i) {
    if (rows_[static_cast<std::size_t>(i)].Key == key) return i;
  }
  return -1;
}

int TRowsTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int TRowsTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant TRowsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_) return {};
  const TTextRow& row = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    // Missing cells in a short row read as empty text; the tool tip shows the same text as the
    // cell.
    return index.column() < row.Cells.size() ? row.Cells[index.column()] : QString();
  }
  if (role == Qt::DecorationRole && index.column() == 0 && !row.Icon.isNull()) return row.Icon;
  return {};
}

QVariant TRowsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size()) return headers_[section];
  return QAbstractTableModel::headerData(section, orientation, role);
}

bool TRowsTableModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && shown_ < TotalRows();
}

void TRowsTableModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid()) return;
  // The batch is capped by what remains: 2,500 rows with 2,000 shown add 500.
  const int more = std::min(kBatchRows, TotalRows() - shown_);
  if (more <= 0) return;
  beginInsertRows({}, shown_, shown_ + more - 1);
  shown_ += more;
  endInsertRows();
}

}  // namespace hw
