// Where a row lands when a view moves it (a computer coming online goes up,
// going offline goes to the end). Lists move to positions 0 and 1; combo boxes
// keep their first entry and move to 1 and 2. No Qt. Thread-safe.
#pragma once

namespace hw {

enum class TRowMove { Top, Second, Bottom };
enum class TRowContainer { List, ComboBox };

// The index the row has after the move in a container of `count` rows that
// holds it at `from`; the result is always inside 0..count-1. `from` outside
// the container gives -1 (nothing to move).
int RowMoveTarget(TRowContainer container, TRowMove move, int from, int count);

}  // namespace hw
