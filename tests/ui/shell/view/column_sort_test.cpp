/*
 * Tests column sorting. SetColumnKinds and BindSort make header clicks on a QTreeWidget of
 * TSortableTreeItem rows sort size and percentage columns by value, flipping direction on each
 * click. TColumnSortProxy does the same for model views, one kind per column.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStringList>

#include "ui/shell/view/column_sort.h"

namespace hw {
namespace {

// Reads a column's top-level texts in display order.
QStringList Column(const QTreeWidget& view, int column) {
  QStringList texts;
  for (int i = 0; i < view.topLevelItemCount(); ++i) texts << view.topLevelItem(i)->text(column);
  return texts;
}

class SortableView : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.setColumnCount(3);
    SetColumnKinds(&view_, {TColumnKind::Text, TColumnKind::Size, TColumnKind::Percentage});
    const QStringList rows[] = {{"b", "2 MB", "10 %"}, {"a", "900 B", "9 %"}, {"c", "1.5 KB", "100 %"}};
    for (const QStringList& row : rows) new TSortableTreeItem(&view_, row);  // owned by the view
    // Rows added after this call must sort too, as the second test checks.
    BindSort(&view_);
  }
  QTreeWidget view_;
};

TEST_F(SortableView, SizeThenPercentageClicksSortByValueAndFlipDirection) {
  emit view_.header()->sectionClicked(1);
  // Sorted by value, 900 B < 1.5 KB < 2 MB, where text order would put "1.5 KB" first.
  EXPECT_EQ(Column(view_, 1), (QStringList{"900 B", "1.5 KB", "2 MB"}));
  EXPECT_EQ(SortTag(&view_), 1 + 100 + 1000);

  // A second click on the same column reverses the order.
  emit view_.header()->sectionClicked(1);
  EXPECT_EQ(Column(view_, 1), (QStringList{"2 MB", "1.5 KB", "900 B"}));

  // Another column after a descending sort: the direction flips again.
  emit view_.header()->sectionClicked(2);
  // Another column after a descending sort sorts ascending.
  EXPECT_EQ(Column(view_, 2), (QStringList{"9 %", "10 %", "100 %"}));
  EXPECT_EQ(view_.header()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(SortableView, RowsAddedLaterSortTooAndChildrenFollowTheirParent) {
  auto* row = new TSortableTreeItem(&view_, QStringList{"d", "0 B", "0 %"});
  new TSortableTreeItem(row, QStringList{"child", "5 GB", "1 %"});
  emit view_.header()->sectionClicked(1);
  // The added "d" row with "0 B" sorts first, and its child stays under it instead of joining the
  // top level.
  EXPECT_EQ(Column(view_, 0), (QStringList{"d", "a", "c", "b"}));
  EXPECT_EQ(view_.topLevelItem(0)->childCount(), 1);
}

TEST(ColumnSortProxy, ModelViewsSortByColumnKind) {
  QStandardItemModel model;
  for (const char* text : {"10 %", "9 %", "100 %", "n/a"}) {
    model.appendRow({new QStandardItem(QString::fromLatin1(text)), new QStandardItem(QString::fromLatin1(text))});
  }
  TColumnSortProxy proxy;
  proxy.setSourceModel(&model);
  proxy.SetColumnKind(0, TColumnKind::Percentage);
  proxy.sort(0, Qt::AscendingOrder);
  QStringList sorted;
  for (int i = 0; i < proxy.rowCount(); ++i) sorted << proxy.index(i, 0).data().toString();
  // "n/a" has no number and sorts before every percentage in ascending order.
  EXPECT_EQ(sorted, (QStringList{"n/a", "9 %", "10 %", "100 %"}));

  proxy.sort(1, Qt::AscendingOrder);  // no kind: text, so "10 %" comes before "9 %"
  EXPECT_EQ(proxy.index(0, 1).data().toString(), QStringLiteral("10 %"));
}

}  // namespace
}  // namespace hw
