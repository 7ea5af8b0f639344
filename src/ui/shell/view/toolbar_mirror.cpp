/*
 * Builds pop-up menus that mirror a tool bar's actions. GetPopMenu reads each action into a
 * TToolButtonInfo and lets MirrorToolbar choose the items. It then adds one menu action per item,
 * and a click on that action triggers the source action. A MirrorState child of the menu keeps the
 * sources, items and menu actions. Each time the menu is about to show, it passes fresh button
 * infos to RefreshMirror and applies the visibility and look it returns. Filling the menu again
 * deletes the old MirrorState first, so each opening runs one refresh.
 */
#include "ui/shell/view/toolbar_mirror.h"

#include <QPointer>
#include <vector>

namespace hw {

namespace {

constexpr const char* kToolTagProperty = "hwToolTag";
constexpr const char* kMirrorStateName = "hwToolbarMirror";

TToolButtonInfo InfoOf(const QAction* action) {
  TToolButtonInfo info;
  // A source action deleted since the menu was filled arrives as null and is reported as a
  // disabled button.
  if (action == nullptr) {
    info.Enabled = false;
    return info;
  }
  info.Caption = action->text().toStdString();
  // QAction falls back to its text for the tool tip; only a hint of its own counts.
  const QString hint = action->toolTip();
  info.Hint = hint == action->text() ? std::string() : hint.toStdString();
  info.Tag = ToolTag(action);
  info.IsSeparator = action->isSeparator();
  // A hidden button counts as disabled.
  info.Enabled = action->isEnabled() && action->isVisible();
  return info;
}

// Lives as a child of the menu: filling the menu again deletes the old one,
// which also drops its connections.
class MirrorState : public QObject {
 public:
  MirrorState(QMenu* menu, std::vector<QPointer<QAction>> sources, std::vector<TMirrorItem> items,
              std::vector<QAction*> menu_items)
      : QObject(menu), sources_(std::move(sources)), items_(std::move(items)), menu_items_(std::move(menu_items)) {
    setObjectName(kMirrorStateName);
    connect(menu, &QMenu::aboutToShow, this, [this] { Refresh(); });
  }

  void Refresh() {
    std::vector<TToolButtonInfo> buttons;
    buttons.reserve(sources_.size());
    for (const auto& source : sources_) buttons.push_back(InfoOf(source.data()));
    const std::vector<TMirrorItemState> states = RefreshMirror(items_, buttons);
    // Only positions present in both the returned states and the menu actions are updated.
    for (std::size_t i = 0; i < states.size() && i < menu_items_.size(); ++i) {
      QAction* item = menu_items_[i];
      item->setVisible(states[i].Visible);
      // ButtonIndex leads back to the tool bar action this item mirrors; the QPointer yields null
      // once that action is deleted.
      const QAction* source = sources_[static_cast<std::size_t>(items_[i].ButtonIndex)].data();
      if (states[i].CopyLook && source != nullptr) {
        item->setIcon(source->icon());
        // An action without text is captioned from its tool tip passed through MenuHintText.
        item->setText(source->text().isEmpty() ? QString::fromStdString(MenuHintText(source->toolTip().toStdString()))
                                               : source->text());
      }
    }
  }

 private:
  std::vector<QPointer<QAction>> sources_;
  std::vector<TMirrorItem> items_;
  std::vector<QAction*> menu_items_;
};

}  // namespace

void SetToolTag(QAction* action, int tag) { action->setProperty(kToolTagProperty, tag); }

// An unset property gives an invalid QVariant, which toInt turns into 0.
int ToolTag(const QAction* action) { return action->property(kToolTagProperty).toInt(); }

QMenu* GetPopMenu(QToolBar* toolbar, QWidget* parent) {
  auto* menu = new QMenu(parent);  // owned by parent
  menu->setObjectName(QStringLiteral("Pm") + toolbar->objectName());
  GetPopMenu(toolbar, menu);
  return menu;
}

void GetPopMenu(QToolBar* toolbar, QMenu* menu) {
  // The old state goes before clear, which drops its aboutToShow connection together with its
  // pointers to the menu actions that clear is about to delete.
  delete menu->findChild<QObject*>(kMirrorStateName, Qt::FindDirectChildrenOnly);
  menu->clear();

  std::vector<QPointer<QAction>> sources;
  std::vector<TToolButtonInfo> buttons;
  for (QAction* action : toolbar->actions()) {
    sources.emplace_back(action);
    buttons.push_back(InfoOf(action));
  }
  std::vector<TMirrorItem> items = MirrorToolbar(buttons);
  std::vector<QAction*> menu_items;
  for (const TMirrorItem& item : items) {
    // Items refer to tool bar actions by index into sources, which holds one entry per action in
    // tool bar order.
    QAction* source = sources[static_cast<std::size_t>(item.ButtonIndex)].data();
    if (item.IsSeparator) {
      menu_items.push_back(menu->addSeparator());
      continue;
    }
    QAction* mirror = menu->addAction(source->icon(), QString::fromStdString(item.Caption));
    // The drop-down is shared, not copied: the mirror item opens the very menu the button uses.
    if (QMenu* drop_down = source->menu<QMenu*>()) mirror->setMenu(drop_down);
    // With source as the context object, the connection ends when the action is deleted; the guard
    // also checks isEnabled again at click time.
    QObject::connect(mirror, &QAction::triggered, source, [guarded = QPointer<QAction>(source)] {
      if (guarded != nullptr && guarded->isEnabled()) guarded->trigger();
    });
    menu_items.push_back(mirror);
  }
  // Kept only as a child of the menu, which owns and deletes it; its object name lets the next
  // fill find it.
  new MirrorState(menu, std::move(sources), std::move(items), std::move(menu_items));  // owned by menu
}

void EnableToolbar(QToolBar* toolbar, bool enabled) {
  for (QAction* action : toolbar->actions()) {
    if (!action->isSeparator()) action->setEnabled(enabled);
  }
}

}  // namespace hw
