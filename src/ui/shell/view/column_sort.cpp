/*
 * Sorts QTreeWidget rows and proxy-model rows by a per-column kind: tree views keep each column's
 * kind on their header item and their sort state in a widget property, and every header click
 * turns the stored tag into the next state through the view_sort ColumnClick, then sets the
 * indicator and re-sorts. Rows then compare through TSortableTreeItem, while TColumnSortProxy
 * keeps its kinds in its own vector; both end in CompareColumnTexts on UTF-8 copies of the display
 * texts.
 */
#include "ui/shell/view/column_sort.h"

#include <QHeaderView>
#include <QVariant>

namespace hw {

namespace {

// A data role above Qt::UserRole, so the kind stored on the header item stays apart from the
// standard roles the header uses for its captions.
constexpr int kColumnKindRole = Qt::UserRole + 0x4857;
constexpr const char* kSortTagProperty = "hwSortTag";

// CompareColumnTexts works on std::string, so every compared text is converted here first.
std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace

void SetColumnKind(QTreeWidget* view, int column, TColumnKind kind) {
  view->headerItem()->setData(column, kColumnKindRole, static_cast<int>(kind));
}

void SetColumnKinds(QTreeWidget* view, const std::vector<TColumnKind>& kinds) {
  for (std::size_t i = 0; i < kinds.size(); ++i) SetColumnKind(view, static_cast<int>(i), kinds[i]);
}

TColumnKind ColumnKindOf(const QTreeWidget* view, int column) {
  const QVariant kind = view->headerItem()->data(column, kColumnKindRole);
  // A column that never had a kind set has no data under the role and sorts as text.
  return kind.isValid() ? ColumnKindFromCode(kind.toInt()) : TColumnKind::Text;
}

// Before the first click the property does not exist, and toInt of the invalid variant gives 0.
int SortTag(const QTreeWidget* view) { return view->property(kSortTagProperty).toInt(); }

void BindSort(QTreeWidget* view) {
  // Qt's own header sorting would keep the direction per column; ours flips on
  // every click, so the header only reports clicks.
  view->setSortingEnabled(false);
  view->header()->setSectionsClickable(true);
  view->header()->setSortIndicatorShown(true);
  // The view is the connection's context, so the connection ends when the view is destroyed.
  QObject::connect(view->header(), &QHeaderView::sectionClicked, view,
                   [view](int column) { ColumnClick(view, column); });
}

void ColumnClick(QTreeWidget* view, int column) {
  // Columns outside the range the sort tag can encode are ignored, leaving the tag and the order
  // unchanged.
  if (column < 0 || column >= kMaxSortableColumns) return;
  const TListSortState next =
      hw::ColumnClick(TListSortState::FromTag(SortTag(view)), column, ColumnKindOf(view, column));
  // The new tag is stored before sorting so that the next click starts from this state.
  view->setProperty(kSortTagProperty, next.Tag());
  const Qt::SortOrder order = next.Ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
  view->header()->setSortIndicator(column, order);
  view->sortItems(column, order);
}

bool TSortableTreeItem::operator<(const QTreeWidgetItem& other) const {
  const QTreeWidget* view = treeWidget();
  // An item not yet in a view compares column 0 as text.
  const int column = view != nullptr ? view->sortColumn() : 0;
  const TColumnKind kind = view != nullptr ? ColumnKindOf(view, column) : TColumnKind::Text;
  return CompareColumnTexts(kind, Utf8(text(column)), Utf8(other.text(column))) < 0;
}

TColumnSortProxy::TColumnSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {}

void TColumnSortProxy::SetColumnKind(int column, TColumnKind kind) {
  if (column < 0 || column >= kMaxSortableColumns) return;
  // The vector grows only as far as the highest column that was given a kind.
  if (kinds_.size() <= static_cast<std::size_t>(column)) kinds_.resize(static_cast<std::size_t>(column) + 1);
  kinds_[static_cast<std::size_t>(column)] = kind;
  // Re-sorts with the new kind at once.
  invalidate();
}

TColumnKind TColumnSortProxy::ColumnKindOf(int column) const {
  if (column < 0 || static_cast<std::size_t>(column) >= kinds_.size()) return TColumnKind::Text;
  return kinds_[static_cast<std::size_t>(column)];
}

bool TColumnSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  // Both indices are in the same column, so the left one's kind holds for the pair.
  const TColumnKind kind = ColumnKindOf(left.column());
  return CompareColumnTexts(kind, Utf8(left.data(Qt::DisplayRole).toString()),
                            Utf8(right.data(Qt::DisplayRole).toString())) < 0;
}

}  // namespace hw
