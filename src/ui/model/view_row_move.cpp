/*
 * Maps the move kind to a fixed index, shifted by one for combo boxes, then clamps it into the
 * container.
 */
#include "ui/model/view_row_move.h"

#include <algorithm>

namespace hw {

int RowMoveTarget(TRowContainer container, TRowMove move, int from, int count) {
  if (from < 0 || from >= count) return -1;
  const int first = container == TRowContainer::ComboBox ? 1 : 0;
  int target = count - 1;
  switch (move) {
    case TRowMove::Top: target = first; break;
    case TRowMove::Second: target = first + 1; break;
    case TRowMove::Bottom: target = count - 1; break;
  }
  // E.g. Second in a one-row combo box: 2 clamps to 0.
  return std::clamp(target, 0, count - 1);
}

}  // namespace hw
