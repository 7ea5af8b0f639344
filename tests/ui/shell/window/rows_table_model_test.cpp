/*
 * Tests a table model that hands large row sets to views in batches through canFetchMore and
 * fetchMore. A refresh that keeps the same row keys repaints the changed cells instead of
 * resetting the model.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ui/shell/window/rows_table_model.h"
#include "ui/shell/window/shell_test_app.h"

namespace hw {
namespace {

std::vector<TTextRow> Rows(int count, const QString& status) {
  std::vector<TTextRow> rows;
  rows.reserve(static_cast<std::size_t>(count));
  // Each row is keyed by its index and has two cells: the index and the given status.
  for (int i = 0; i < count; ++i) rows.push_back({QString::number(i), {QString::number(i), status}, {}});
  return rows;
}

TEST(RowsTableModel, LargeListsReachTheViewInBatches) {
  test::EnsureApp();
  TRowsTableModel model({"Name", "Status"});
  model.SetRows(Rows(100000, "Waiting"));
  EXPECT_EQ(model.TotalRows(), 100000);
  // Only one batch is visible at first, and each fetchMore adds one more batch.
  EXPECT_EQ(model.rowCount(), TRowsTableModel::kBatchRows);
  ASSERT_TRUE(model.canFetchMore({}));
  model.fetchMore({});
  EXPECT_EQ(model.rowCount(), 2 * TRowsTableModel::kBatchRows);
  while (model.canFetchMore({})) model.fetchMore({});
  EXPECT_EQ(model.rowCount(), 100000);
  EXPECT_EQ(model.data(model.index(99999, 0), Qt::DisplayRole).toString(), "99999");
}

TEST(RowsTableModel, ARefreshWithTheSameKeysRepaintsWithoutAReset) {
  test::EnsureApp();
  TRowsTableModel model({"Name", "Status"});
  model.SetRows(Rows(3, "Waiting"));
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  // The keys 0 to 2 are the same with a new status, so the model emits one dataChanged and no
  // reset.
  model.SetRows(Rows(3, "Completed"));
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole).toString(), "Completed");
  // A different key set, here one fewer row, forces a model reset.
  model.SetRows(Rows(2, "Completed"));
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(model.rowCount(), 2);
}

}  // namespace
}  // namespace hw
