/*
 * Tests the widget-free model helpers. MenuHintText turns a hint into a menu caption.
 * MirrorToolbar builds menu items from plain button descriptions, and RefreshMirror computes each
 * item's visibility and look from the buttons as they are now. RowMoveTarget computes where a row
 * lands in a list or a combo box.
 */
#include <gtest/gtest.h>

#include "ui/model/view_row_move.h"
#include "ui/model/view_toolbar_mirror.h"

namespace hw {
namespace {

TEST(ViewToolbarMirror, HintsKeepTheFirstWordAndLowerTheRest) {
  EXPECT_EQ(MenuHintText("Add Backup Item"), "Add backup item");
  EXPECT_EQ(MenuHintText("Refresh"), "Refresh");
  // Only the first word keeps its capitals, so "PCs" becomes "pcs", and the double space is kept
  // as written.
  EXPECT_EQ(MenuHintText("Show  All PCs"), "Show  all pcs");
  EXPECT_EQ(MenuHintText(""), "");
}

TEST(ViewToolbarMirror, ItemsFollowTheirOwnButtonsWhenSomeHaveNone) {
  const std::vector<TToolButtonInfo> buttons = {
      {"Add", "", 0, false, true},
      {"", "Hidden From Menu", kToolTagNoMenuItem, false, true},
      {"", "", 0, true, true},
      {"", "Remove Backup Item", 0, false, false},
      {"Start", "", kToolTagLiveLook, false, true},
  };
  const std::vector<TMirrorItem> items = MirrorToolbar(buttons);
  // Five buttons give four items: the kToolTagNoMenuItem button has none, and Remove has no
  // caption, so its lowered hint becomes the caption.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].Caption, "Add");
  EXPECT_TRUE(items[1].IsSeparator);
  EXPECT_EQ(items[2].Caption, "Remove backup item");
  // ButtonIndex is the position in buttons, not in items, so RefreshMirror can find each item's
  // own button.
  EXPECT_EQ(items[2].ButtonIndex, 3);

  // The skipped button must not shift the others: the disabled "Remove" hides
  // its own item, not the one after it.
  const std::vector<TMirrorItemState> states = RefreshMirror(items, buttons);
  ASSERT_EQ(states.size(), 4u);
  EXPECT_TRUE(states[0].Visible);
  EXPECT_TRUE(states[1].Visible);
  EXPECT_FALSE(states[2].Visible);
  EXPECT_TRUE(states[3].Visible);
  // Only the kToolTagLiveLook button gives its item CopyLook.
  EXPECT_TRUE(states[3].CopyLook);
  EXPECT_FALSE(states[0].CopyLook);

  // A button that went away hides its item.
  const std::vector<TToolButtonInfo> fewer(buttons.begin(), buttons.begin() + 2);
  // fewer holds only buttons 0 and 1, so item 2's ButtonIndex of 3 finds no button.
  EXPECT_FALSE(RefreshMirror(items, fewer)[2].Visible);
}

TEST(ViewRowMove, ListsUseZeroAndOneComboBoxesOneAndTwo) {
  // Each case gives container, move, source row, row count and expected target. In a combo box
  // entry 0 never moves, so Top is 1 and Second is 2. Second in a two-entry box clamps to the last
  // index, 1, and a one-entry box gives 0. A source outside 0..count-1 gives -1.
  const struct {
    TRowContainer container;
    TRowMove move;
    int from;
    int count;
    int expected;
  } cases[] = {
      {TRowContainer::List, TRowMove::Top, 3, 5, 0},
      {TRowContainer::List, TRowMove::Second, 3, 5, 1},
      {TRowContainer::List, TRowMove::Bottom, 0, 5, 4},
      {TRowContainer::ComboBox, TRowMove::Top, 3, 5, 1},
      {TRowContainer::ComboBox, TRowMove::Second, 3, 5, 2},
      {TRowContainer::ComboBox, TRowMove::Bottom, 1, 5, 4},
      {TRowContainer::ComboBox, TRowMove::Second, 0, 2, 1},   // clamped into a short box
      {TRowContainer::ComboBox, TRowMove::Top, 0, 1, 0},
      {TRowContainer::List, TRowMove::Top, 5, 5, -1},         // not in the list
      {TRowContainer::List, TRowMove::Top, -1, 5, -1},
  };
  for (const auto& c : cases) {
    // The streamed values name the failing case.
    EXPECT_EQ(RowMoveTarget(c.container, c.move, c.from, c.count), c.expected)
        << static_cast<int>(c.container) << " " << static_cast<int>(c.move) << " " << c.from << "/" << c.count;
  }
}

}  // namespace
}  // namespace hw
