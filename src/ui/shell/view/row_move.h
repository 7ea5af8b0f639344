// Moving a row of a list or an entry of a combo box to the top, second place or
// end, keeping its texts, icons, data and (for combo boxes) the selection.
// Lists use positions 0 and 1, combo boxes 1 and 2 (their first entry stays).
// Interface thread only.
#pragma once

#include <QComboBox>
#include <QTreeWidgetItem>

namespace hw {

// Top-level rows and children alike; the item stays the same object.
void MoveToTop(QTreeWidgetItem* item);
void MoveToSecond(QTreeWidgetItem* item);
void MoveToBottom(QTreeWidgetItem* item);

void MoveToTop(QComboBox* combo, int index);
void MoveToSecond(QComboBox* combo, int index);
void MoveToBottom(QComboBox* combo, int index);

}  // namespace hw
