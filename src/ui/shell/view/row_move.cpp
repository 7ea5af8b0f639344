/*
 * Moves a tree item or a combo-box entry to the top, second place or bottom by taking it out and
 * inserting it again at the position RowMoveTarget gives. A tree item is moved as the same object,
 * so only its view state (selection, expansion, current item) is saved and put back. A combo entry
 * is copied, removed and re-created while its signals are blocked. The public functions only
 * choose the kind of move.
 */
#include "ui/shell/view/row_move.h"

#include <QTreeWidget>

#include "ui/model/view_row_move.h"

namespace hw {

namespace {

void MoveItem(QTreeWidgetItem* item, TRowMove move) {
  if (item == nullptr) return;
  QTreeWidgetItem* parent = item->parent();
  QTreeWidget* view = item->treeWidget();
  if (parent == nullptr && view == nullptr) return;
  const int from = parent != nullptr ? parent->indexOfChild(item) : view->indexOfTopLevelItem(item);
  const int count = parent != nullptr ? parent->childCount() : view->topLevelItemCount();
  // Lists and combo boxes share one target rule and differ only in the container kind; a negative
  // result or the same row means there is nothing to move.
  const int to = RowMoveTarget(TRowContainer::List, move, from, count);
  if (to < 0 || to == from) return;
  // Taking the item out keeps its texts, icons and data; selection and
  // expansion are view state and are put back.
  const bool selected = item->isSelected();
  const bool expanded = item->isExpanded();
  // Read before the take, because the item is outside the view until it is inserted again.
  const bool current = view != nullptr && view->currentItem() == item;
  if (parent != nullptr) {
    parent->takeChild(from);
    parent->insertChild(to, item);
  } else {
    view->takeTopLevelItem(from);
    view->insertTopLevelItem(to, item);
  }
  item->setExpanded(expanded);
  // NoUpdate restores the current item without touching the selection, which the next line sets
  // from the saved flag.
  if (current) view->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
  item->setSelected(selected);
}

void MoveEntry(QComboBox* combo, int index, TRowMove move) {
  if (combo == nullptr) return;
  const int to = RowMoveTarget(TRowContainer::ComboBox, move, index, combo->count());
  if (to < 0 || to == index) return;
  // An entry's text, icon and data are copied before removal, because the entry itself does not
  // survive the move.
  const bool was_current = combo->currentIndex() == index;
  const QString text = combo->itemText(index);
  const QIcon icon = combo->itemIcon(index);
  const QVariant data = combo->itemData(index);
  const QSignalBlocker quiet(combo);  // the selection does not really change
  const int current = combo->currentIndex();
  combo->removeItem(index);
  combo->insertItem(to, icon, text, data);
  if (was_current) {
    combo->setCurrentIndex(to);
  } else if (current >= 0) {
    // Another entry was selected: it keeps its selection at its new place.
    int shifted = current > index ? current - 1 : current;
    // The other entry's index is shifted as removal and insertion shift it. With entries a..e,
    // current d (3) and b moved from 1 to 4, removal gives 2, and 2 < 4 keeps it at 2, where d
    // then sits. With current d and e moved from 4 to 1, the index stays 3 and then becomes 4.
    if (shifted >= to) ++shifted;
    combo->setCurrentIndex(shifted);
  }
}

}  // namespace

void MoveToTop(QTreeWidgetItem* item) { MoveItem(item, TRowMove::Top); }
void MoveToSecond(QTreeWidgetItem* item) { MoveItem(item, TRowMove::Second); }
void MoveToBottom(QTreeWidgetItem* item) { MoveItem(item, TRowMove::Bottom); }

void MoveToTop(QComboBox* combo, int index) { MoveEntry(combo, index, TRowMove::Top); }
void MoveToSecond(QComboBox* combo, int index) { MoveEntry(combo, index, TRowMove::Second); }
void MoveToBottom(QComboBox* combo, int index) { MoveEntry(combo, index, TRowMove::Bottom); }

}  // namespace hw
