/*
 * Tests for the list sort helpers. Column texts are compared by the kind of value they show, and
 * TListSortState holds column, direction and kind and packs them into one integer tag. ColumnClick
 * moves the state from click to click, and FromTag reads a tag back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/model/view_sort.h"

namespace hw {
namespace {

// CompareForSort returns a sign like a three-way compare, where negative means a goes first; the
// stable sort makes the expected order exact.
std::vector<std::string> Sorted(TListSortState state, std::vector<std::string> texts) {
  std::stable_sort(texts.begin(), texts.end(),
                   [&](const std::string& a, const std::string& b) { return CompareForSort(state, a, b) < 0; });
  return texts;
}

// Sizes compare by the bytes their units give, so 2 MB comes before 1 GB. Texts compare without
// regard to case first, and the capital decides between Alpha and alpha; the descending order must
// be the exact reverse, which holds only because that tie is broken.
TEST(ViewSort, EachKindOrdersByWhatItShows) {
  const struct {
    TColumnKind kind;
    std::vector<std::string> shuffled;
    std::vector<std::string> ascending;
  } cases[] = {
      {TColumnKind::Size, {"2 MB", "900 B", "1.5 KB", "1 GB", "0 B"}, {"0 B", "900 B", "1.5 KB", "2 MB", "1 GB"}},
      {TColumnKind::Percentage, {"10 %", "9 %", "100 %", "0 %"}, {"0 %", "9 %", "10 %", "100 %"}},
      {TColumnKind::Integer, {"10", "9", "-3", "100"}, {"-3", "9", "10", "100"}},
      {TColumnKind::Text, {"beta", "Alpha", "alpha", "Gamma"}, {"Alpha", "alpha", "beta", "Gamma"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // The state's fields are column, ascending and kind.
    const TListSortState up{1, true, c.kind};
    EXPECT_EQ(Sorted(up, c.shuffled), c.ascending);
    const TListSortState down{1, false, c.kind};
    std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
    EXPECT_EQ(Sorted(down, c.shuffled), descending);
  }
}

// A text that cannot be read counts as zero, so "n/a" equals 0 B and an empty percentage sorts
// below 1 %.
TEST(ViewSort, UnreadableTextsCountAsZero) {
  EXPECT_EQ(CompareColumnTexts(TColumnKind::Size, "n/a", "0 B"), 0);
  EXPECT_LT(CompareColumnTexts(TColumnKind::Size, "garbage", "1 B"), 0);
  EXPECT_EQ(CompareColumnTexts(TColumnKind::Integer, "abc", "0"), 0);
  EXPECT_LT(CompareColumnTexts(TColumnKind::Percentage, "", "1 %"), 0);
  // Extreme integers must not overflow into the wrong sign.
  EXPECT_LT(CompareColumnTexts(TColumnKind::Integer, "-9223372036854775808", "9223372036854775807"), 0);
}

// Each click flips the direction, even on another column. FromTag(0) starts descending, so the
// first click on column 2 gives ascending.
TEST(ViewSort, EveryClickFlipsTheDirectionEvenOnAnotherColumn) {
  TListSortState state = TListSortState::FromTag(0);
  state = ColumnClick(state, 2, TColumnKind::Size);
  EXPECT_EQ(state, (TListSortState{2, true, TColumnKind::Size}));
  // Column 2, plus 100 for ascending, plus 1000 for the Size kind.
  EXPECT_EQ(state.Tag(), 2 + 100 + 1000);
  state = ColumnClick(state, 2, TColumnKind::Size);
  EXPECT_FALSE(state.Ascending);
  // Moving to column 0 from a descending state flips back to ascending and takes the new kind.
  state = ColumnClick(state, 0, TColumnKind::Text);
  EXPECT_EQ(state, (TListSortState{0, true, TColumnKind::Text}));
}

TEST(ViewSort, TagRoundTripsAndUnknownKindsSortAsText) {
  for (const TListSortState state : {TListSortState{0, false, TColumnKind::Text}, TListSortState{99, true, TColumnKind::Percentage},
                                     TListSortState{7, false, TColumnKind::Integer}}) {
    EXPECT_EQ(TListSortState::FromTag(state.Tag()), state);
  }
  EXPECT_EQ(ColumnKindFromCode(7), TColumnKind::Text);
  // The thousands of 7105 hold kind code 7, which ColumnKindFromCode maps to Text, as shown just
  // above.
  EXPECT_EQ(TListSortState::FromTag(7105).Kind, TColumnKind::Text);
}

}  // namespace
}  // namespace hw
