// Sortable table views over TRowsTableModel: a TColumnSortProxy sits between
// the rows and the view, header clicks sort by the column's kind (every click
// flips the direction, as in the trees), and view rows map back to the model's
// rows. Until the first click the rows keep the order they came in.
// Interface thread only.
#pragma once

#include <QAbstractItemView>
#include <QTableView>
#include <vector>

#include "ui/model/view_sort.h"
#include "ui/shell/view/column_sort.h"
#include "ui/shell/window/rows_table_model.h"

namespace hw {

// Shows `model` in `view` through a sort proxy owned by the view.
TColumnSortProxy* ShowSortedRows(QTableView* view, TRowsTableModel* model, const std::vector<TColumnKind>& kinds);

// What a header click on `column` does (connected by ShowSortedRows).
void SortedRowsColumnClick(QTableView* view, int column);
// The view's sort state as a tag; 0 until the first click.
int SortedRowsTag(const QTableView* view);

// The rows model under the view, through its proxy; null when none.
TRowsTableModel* RowsModelOf(const QAbstractItemView* view);
// The model row shown at a view index; null when none.
const TTextRow* RowOf(const QAbstractItemView* view, const QModelIndex& index);

}  // namespace hw
