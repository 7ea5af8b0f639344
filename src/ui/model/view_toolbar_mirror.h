// A pop-up menu that mirrors a tool bar: which buttons get an item, their
// captions, and which items show when the menu opens. No Qt; the shell applies
// these decisions to its widgets. Thread-safe (pure functions).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hw {

// A button whose tag is this gets no menu item.
inline constexpr int kToolTagNoMenuItem = -1;
// A button whose caption and image change while the program runs (a start and
// stop toggle): its item copies them each time the menu opens.
inline constexpr int kToolTagLiveLook = 1;

struct TToolButtonInfo {
  std::string Caption;
  std::string Hint;
  int Tag = 0;
  bool IsSeparator = false;
  bool Enabled = true;
};

struct TMirrorItem {
  int ButtonIndex = 0;     // the button the item mirrors
  bool IsSeparator = false;
  std::string Caption;     // caption, else the rewritten hint
};

// "Add Backup Item" -> "Add backup item": the first word kept, every following
// word lower-cased (ASCII letters).
std::string MenuHintText(std::string_view hint);

// The menu items for the buttons, in order.
std::vector<TMirrorItem> MirrorToolbar(const std::vector<TToolButtonInfo>& buttons);

struct TMirrorItemState {
  bool Visible = true;
  bool CopyLook = false;  // take the button's current caption and image
};

// On opening: each item follows its own button (found by ButtonIndex, so
// buttons without an item never shift the others); an item whose button is gone
// is hidden.
std::vector<TMirrorItemState> RefreshMirror(const std::vector<TMirrorItem>& items,
                                            const std::vector<TToolButtonInfo>& buttons);

}  // namespace hw
