/*
 * Connects a TRowsTableModel to a table view through a TColumnSortProxy owned by the view, and
 * sorts on header clicks itself: each click derives the next sort state from a tag kept as a view
 * property, then sets the indicator and sorts the proxy. RowsModelOf and RowOf look through the
 * proxy, when present, to reach the rows model and map view indexes to its rows.
 */
#include "ui/shell/window/sorted_table.h"

#include <QHeaderView>

namespace hw {

namespace {

// Dynamic property on the view holding the sort tag; when absent it reads as 0.
constexpr const char* kSortTagProperty = "hwSortTag";

const TColumnSortProxy* ProxyOf(const QAbstractItemView* view) {
  return qobject_cast<const TColumnSortProxy*>(view->model());
}

}  // namespace

TColumnSortProxy* ShowSortedRows(QTableView* view, TRowsTableModel* model, const std::vector<TColumnKind>& kinds) {
  auto* proxy = new TColumnSortProxy(view);
  // Entry i of `kinds` sets the kind of column i; columns past the list are not set here.
  for (std::size_t i = 0; i < kinds.size(); ++i) proxy->SetColumnKind(static_cast<int>(i), kinds[i]);
  proxy->setSourceModel(model);
  // Dynamic sorting keeps the chosen order as SetRows replaces or updates rows.
  proxy->setDynamicSortFilter(true);
  view->setModel(proxy);
  // Qt's own header sorting keeps a direction per column; ours flips on every click.
  view->setSortingEnabled(false);
  QHeaderView* header = view->horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  // Column -1 marks no column, so rows keep their arrival order until the first click.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  QObject::connect(header, &QHeaderView::sectionClicked, view,
                   [view](int column) { SortedRowsColumnClick(view, column); });
  return proxy;
}

void SortedRowsColumnClick(QTableView* view, int column) {
  auto* proxy = qobject_cast<TColumnSortProxy*>(view->model());
  // Clicks without a proxy, or on a column outside 0 to kMaxSortableColumns - 1, do nothing.
  if (proxy == nullptr || column < 0 || column >= kMaxSortableColumns) return;
  const TListSortState next =
      ColumnClick(TListSortState::FromTag(SortedRowsTag(view)), column, proxy->ColumnKindOf(column));
  // Stored on the view so that SortedRowsTag and the next click see it.
  view->setProperty(kSortTagProperty, next.Tag());
  const Qt::SortOrder order = next.Ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
  view->horizontalHeader()->setSortIndicator(column, order);
  proxy->sort(column, order);
}

int SortedRowsTag(const QTableView* view) { return view->property(kSortTagProperty).toInt(); }

TRowsTableModel* RowsModelOf(const QAbstractItemView* view) {
  if (const TColumnSortProxy* proxy = ProxyOf(view)) return qobject_cast<TRowsTableModel*>(proxy->sourceModel());
  return qobject_cast<TRowsTableModel*>(view->model());
}

const TTextRow* RowOf(const QAbstractItemView* view, const QModelIndex& index) {
  if (!index.isValid()) return nullptr;
  QModelIndex source = index;
  if (const TColumnSortProxy* proxy = ProxyOf(view)) {
    // An index from another model, such as the rows model itself, cannot be mapped through the
    // proxy, so it yields null.
    if (index.model() != proxy) return nullptr;
    source = proxy->mapToSource(index);
  }
  const TRowsTableModel* rows = RowsModelOf(view);
  // Rejects an invalid mapping or a row past the end of the rows.
  if (rows == nullptr || !source.isValid() || source.row() >= rows->TotalRows()) return nullptr;
  return &rows->RowAt(source.row());
}

}  // namespace hw
