// Sorting rules shared by every sortable list and tree of the shell: what a
// column holds (text, size text, integer text, percentage text), how two of its
// texts compare, and the sort state a column click leads to. No Qt.
// Thread-safe (pure functions and value types).
#pragma once

#include <string_view>

namespace hw {

enum class TColumnKind : int { Text = 0, Size = 1, Integer = 2, Percentage = 3 };

// A stored or configured kind code; unknown codes compare as text.
TColumnKind ColumnKindFromCode(int code);

// One integer per view: column + 100 * direction + 1000 * kind, where direction
// 1 is ascending. Columns 0..99.
struct TListSortState {
  int Column = 0;
  bool Ascending = false;  // the fresh state (tag 0) is "descending", so the first click ascends
  TColumnKind Kind = TColumnKind::Text;

  int Tag() const;
  static TListSortState FromTag(int tag);
  bool operator==(const TListSortState&) const = default;
};

inline constexpr int kMaxSortableColumns = 100;

// The state after a click on `column` of kind `kind`: every click flips the
// direction, also when it lands on another column than the last one.
TListSortState ColumnClick(const TListSortState& previous, int column, TColumnKind kind);

// Ascending order of two cell texts: negative, 0 or positive. Sizes read back by
// MySize::getFileSize, percentages by MyPercentage::getStrToPercentage; texts that
// do not parse count as 0. Text compares case-insensitively (ASCII letters),
// then by bytes so that the order is total.
int CompareColumnTexts(TColumnKind kind, std::string_view a, std::string_view b);

// CompareColumnTexts in the state's direction.
int CompareForSort(const TListSortState& state, std::string_view a, std::string_view b);

}  // namespace hw
