// Sortable lists and trees: each column has a kind (text, size, integer,
// percentage) and sorts by it. For QTreeWidget views create rows as
// TSortableTreeItem, set the kinds, then BindSort; for model views put a
// TColumnSortProxy between the model and the view. Interface thread only.
#pragma once

#include <QSortFilterProxyModel>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <vector>

#include "ui/model/view_sort.h"

namespace hw {

// Kept on the header item, so the kinds travel with the view.
void SetColumnKind(QTreeWidget* view, int column, TColumnKind kind);
void SetColumnKinds(QTreeWidget* view, const std::vector<TColumnKind>& kinds);
TColumnKind ColumnKindOf(const QTreeWidget* view, int column);

// The sort state of the view (its tag); 0 until the first click.
int SortTag(const QTreeWidget* view);

// Header clicks sort by ColumnClick: every click flips the direction.
void BindSort(QTreeWidget* view);
// What a header click on `column` does; BindSort connects it.
void ColumnClick(QTreeWidget* view, int column);

// A row that compares by its view's column kinds.
class TSortableTreeItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override;
};

// A proxy that compares the display texts of a column by its kind.
class TColumnSortProxy : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit TColumnSortProxy(QObject* parent = nullptr);
  void SetColumnKind(int column, TColumnKind kind);
  TColumnKind ColumnKindOf(int column) const;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  std::vector<TColumnKind> kinds_;
};

}  // namespace hw
