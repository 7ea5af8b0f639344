/*
 * Builds the menu items for a tool bar once, then on each opening derives each item's visibility
 * and look from the button it points to by index. A button's caption wins; a button without one
 * gets its hint with every word after the first lower-cased.
 */
#include "ui/model/view_toolbar_mirror.h"

namespace hw {

std::string MenuHintText(std::string_view hint) {
  std::string text(hint);
  const std::size_t first_space = text.find(' ');
  // A one-word hint is returned unchanged.
  if (first_space == std::string::npos) return text;
  for (std::size_t i = first_space; i < text.size(); ++i) {
    if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] - 'A' + 'a');
  }
  return text;
}

std::vector<TMirrorItem> MirrorToolbar(const std::vector<TToolButtonInfo>& buttons) {
  std::vector<TMirrorItem> items;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const TToolButtonInfo& button = buttons[i];
    // Skipped buttons leave gaps in the indexes; ButtonIndex still names the real button.
    if (button.Tag == kToolTagNoMenuItem) continue;
    TMirrorItem item;
    item.ButtonIndex = static_cast<int>(i);
    item.IsSeparator = button.IsSeparator;
    if (!button.IsSeparator) item.Caption = button.Caption.empty() ? MenuHintText(button.Hint) : button.Caption;
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<TMirrorItemState> RefreshMirror(const std::vector<TMirrorItem>& items,
                                            const std::vector<TToolButtonInfo>& buttons) {
  std::vector<TMirrorItemState> states;
  states.reserve(items.size());
  for (const TMirrorItem& item : items) {
    TMirrorItemState state;
    if (item.ButtonIndex < 0 || item.ButtonIndex >= static_cast<int>(buttons.size())) {
      state.Visible = false;
    } else {
      const TToolButtonInfo& button = buttons[static_cast<std::size_t>(item.ButtonIndex)];
      // Separators always show; a button's item shows only while the button is enabled.
      state.Visible = button.IsSeparator || button.Enabled;
      state.CopyLook = !button.IsSeparator && button.Tag == kToolTagLiveLook;
    }
    states.push_back(state);
  }
  return states;
}

}  // namespace hw
