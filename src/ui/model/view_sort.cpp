/*
 * Compares cell texts by column kind and packs the sort state into one integer tag. Numeric kinds
 * parse both texts and compare by sign; text compares ASCII case-insensitively, then by length,
 * then by raw bytes. A column click always flips the direction, and CompareForSort swaps the
 * operands for descending order.
 */
#include "ui/model/view_sort.h"

#include <algorithm>
#include <cstdint>

#include "core/util/number_text.h"
#include "core/util/percentage_text.h"
#include "core/util/size_text.h"

namespace hw {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int Sign(std::int64_t value) { return (value > 0) - (value < 0); }

int CompareText(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
    const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // A text that is a prefix of the other sorts first: "ab" before "abc".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Equal but for case: a fixed order keeps sorting stable between runs.
  return Sign(a.compare(b));
}

std::int64_t IntegerOf(std::string_view text) { return ParseInt(text).value_or(0); }

}  // namespace

TColumnKind ColumnKindFromCode(int code) {
  switch (code) {
    case 1: return TColumnKind::Size;
    case 2: return TColumnKind::Integer;
    case 3: return TColumnKind::Percentage;
    default: return TColumnKind::Text;
  }
}

int TListSortState::Tag() const {
  // E.g. column 3, ascending, Size: 3 + 100 + 1000 = 1103; FromTag reverses it.
  return Column + 100 * (Ascending ? 1 : 0) + 1000 * static_cast<int>(Kind);
}

TListSortState TListSortState::FromTag(int tag) {
  // A negative tag reads as column 0, descending, Text.
  if (tag < 0) tag = 0;
  TListSortState state;
  state.Column = tag % 100;
  // Only a direction digit of exactly 1 is ascending; tag 250 reads as column 50, descending.
  state.Ascending = (tag / 100) % 10 == 1;
  state.Kind = ColumnKindFromCode(tag / 1000);
  return state;
}

TListSortState ColumnClick(const TListSortState& previous, int column, TColumnKind kind) {
  TListSortState next;
  // Clamping to 0..99 keeps the column part of the tag out of the direction digit.
  next.Column = std::clamp(column, 0, kMaxSortableColumns - 1);
  next.Ascending = !previous.Ascending;
  next.Kind = kind;
  return next;
}

int CompareColumnTexts(TColumnKind kind, std::string_view a, std::string_view b) {
  switch (kind) {
    case TColumnKind::Size:
      return MySize::compareSize(MySize::getFileSize(a), MySize::getFileSize(b));
    case TColumnKind::Integer: {
      // Sign of the difference, not the difference: no overflow on extreme values.
      const std::int64_t x = IntegerOf(a);
      const std::int64_t y = IntegerOf(b);
      return (x > y) - (x < y);
    }
    case TColumnKind::Percentage: {
      const std::int64_t x = MyPercentage::getStrToPercentage(a);
      const std::int64_t y = MyPercentage::getStrToPercentage(b);
      return (x > y) - (x < y);
    }
    case TColumnKind::Text:
      break;
  }
  return CompareText(a, b);
}

int CompareForSort(const TListSortState& state, std::string_view a, std::string_view b) {
  return state.Ascending ? CompareColumnTexts(state.Kind, a, b) : CompareColumnTexts(state.Kind, b, a);
}

}  // namespace hw
