// The command bars of the pages: text buttons on a tool bar, each with its
// tool tag, and list context menus that mirror the bar (tag -1: no menu item;
// tag 1: the item copies the button's live caption). Interface thread only.
#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QString>
#include <QToolBar>
#include <QToolButton>

namespace hw {

// Tags of the page buttons.
inline constexpr int kTagMirrored = 0;
inline constexpr int kTagNoMenuItem = -1;   // filters and setting shortcuts
inline constexpr int kTagLiveCaption = 1;   // start/stop toggles

QToolBar* MakePageToolBar(const QString& object_name, QWidget* parent);
QAction* AddPageButton(QToolBar* bar, const QString& caption, int tag = kTagMirrored);
// A button with a drop-down: `mode` says whether a click runs the action or opens the menu.
QAction* AddPageMenuButton(QToolBar* bar, const QString& caption, QMenu* menu, QToolButton::ToolButtonPopupMode mode,
                           int tag = kTagMirrored);
// A right click on the list opens a menu mirroring the bar; returns that menu.
QMenu* MirrorOnContextMenu(QAbstractItemView* view, QToolBar* bar);

}  // namespace hw
