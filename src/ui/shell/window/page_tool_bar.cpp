/*
 * Builds fixed, text-only page tool bars and their tagged buttons, attaches drop-down menus to
 * buttons, and makes a list's right click pop up a menu built from the bar.
 */
#include "ui/shell/window/page_tool_bar.h"

#include "ui/shell/view/toolbar_mirror.h"

namespace hw {

QToolBar* MakePageToolBar(const QString& object_name, QWidget* parent) {
  auto* bar = new QToolBar(parent);
  bar->setObjectName(object_name);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return bar;
}

QAction* AddPageButton(QToolBar* bar, const QString& caption, int tag) {
  QAction* action = bar->addAction(caption);
  // The tag decides how the mirrored context menu treats this button.
  SetToolTag(action, tag);
  return action;
}

QAction* AddPageMenuButton(QToolBar* bar, const QString& caption, QMenu* menu, QToolButton::ToolButtonPopupMode mode,
                           int tag) {
  QAction* action = AddPageButton(bar, caption, tag);
  action->setMenu(menu);
  // The popup mode lives on the button the bar made for the action; with no such widget the cast
  // yields null and the mode stays unset.
  if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) button->setPopupMode(mode);
  return action;
}

QMenu* MirrorOnContextMenu(QAbstractItemView* view, QToolBar* bar) {
  QMenu* menu = GetPopMenu(bar, view);
  // CustomContextMenu turns right clicks into customContextMenuRequested instead of the view's
  // default handling.
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu is the connection's context, so the link ends when the menu is destroyed.
  QObject::connect(view, &QWidget::customContextMenuRequested, menu, [view, menu](const QPoint& at) {
    // For a scroll area the request position is in viewport coordinates, hence the mapping from
    // the viewport.
    menu->popup(view->viewport()->mapToGlobal(at));
  });
  return menu;
}

}  // namespace hw
