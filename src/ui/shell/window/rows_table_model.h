// A table of text rows for the list views. Rows are replaced as a whole from a
// snapshot; the view receives them in batches (fetchMore), so a list of
// 100,000 rows fills without stalling the window. A refresh that keeps the
// same keys in the same order only repaints, so selection and scrolling stay.
// Cells are plain text. Interface thread only.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>
#include <vector>

namespace hw {

struct TTextRow {
  QString Key;  // identifies the row across refreshes
  QStringList Cells;
  QIcon Icon;   // first column
};

class TRowsTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kBatchRows = 1000;

  explicit TRowsTableModel(QStringList headers, QObject* parent = nullptr);

  void SetRows(std::vector<TTextRow> rows);
  void Clear() { SetRows({}); }

  // All rows, also those the view has not fetched yet.
  int TotalRows() const { return static_cast<int>(rows_.size()); }
  const TTextRow& RowAt(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
  // -1 when not there.
  int FindKey(const QString& key) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  QStringList headers_;
  std::vector<TTextRow> rows_;
  int shown_ = 0;
};

}  // namespace hw
