// Pop-up menus that mirror a tool bar: one item per button (tag -1: none), the
// caption or else the hint ("Add backup item"), the button's icon and click.
// Each time the menu opens, an item shows only while its button is enabled;
// items of tag-1 buttons also copy the button's current caption and icon.
// Tags live on the tool bar's actions. Interface thread only.
#pragma once

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "ui/model/view_toolbar_mirror.h"

namespace hw {

void SetToolTag(QAction* action, int tag);
int ToolTag(const QAction* action);  // 0 when never set

// A new menu named "Pm" + the tool bar's object name, owned by `parent`.
QMenu* GetPopMenu(QToolBar* toolbar, QWidget* parent);
// Fills `menu` (cleared first) as a mirror of the tool bar.
void GetPopMenu(QToolBar* toolbar, QMenu* menu);

// Enables or disables every button of the tool bar except separators.
void EnableToolbar(QToolBar* toolbar, bool enabled);

}  // namespace hw
