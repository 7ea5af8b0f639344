/*
 * Tests the Qt toolbar mirror. GetPopMenu builds a popup menu with one item per toolbar action,
 * except those tagged kToolTagNoMenuItem. Before each showing the menu follows each action's
 * enabled state and, for kToolTagLiveLook, its current text. Triggering an item triggers its
 * toolbar action.
 */
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QStringList>

#include "ui/shell/view/toolbar_mirror.h"

namespace hw {
namespace {

// Lists only visible actions, with separators as "-".
QStringList VisibleTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    if (action->isVisible()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return texts;
}

class MirroredToolbar : public ::testing::Test {
 protected:
  void SetUp() override {
    toolbar_ = new QToolBar(&window_);  // owned by the window
    toolbar_->setObjectName(QStringLiteral("tbBackup"));
    add_ = toolbar_->addAction(QStringLiteral("Add"));
    hidden_ = toolbar_->addAction(QStringLiteral("Only On The Bar"));
    SetToolTag(hidden_, kToolTagNoMenuItem);
    toolbar_->addSeparator();
    // This action has only a tooltip, so its menu caption is the lowered hint.
    remove_ = toolbar_->addAction(QString());
    remove_->setToolTip(QStringLiteral("Remove Backup Item"));
    start_ = toolbar_->addAction(QStringLiteral("Start"));
    SetToolTag(start_, kToolTagLiveLook);
    menu_ = GetPopMenu(toolbar_, &window_);
  }

  QMainWindow window_;
  QToolBar* toolbar_ = nullptr;
  QAction* add_ = nullptr;
  QAction* hidden_ = nullptr;
  QAction* remove_ = nullptr;
  QAction* start_ = nullptr;
  QMenu* menu_ = nullptr;
};

TEST_F(MirroredToolbar, TagMinusOneHasNoItemAndHintsBecomeCaptions) {
  // The menu's name is "Pm" followed by the toolbar's object name.
  EXPECT_EQ(menu_->objectName(), QStringLiteral("PmtbBackup"));
  EXPECT_EQ(VisibleTexts(*menu_), (QStringList{"Add", "-", "Remove backup item", "Start"}));
}

TEST_F(MirroredToolbar, OpeningFollowsEnabledStateAndLiveLook) {
  remove_->setEnabled(false);
  start_->setText(QStringLiteral("Stop"));
  emit menu_->aboutToShow();
  // The disabled Remove is hidden, and Start shows its current text, "Stop".
  EXPECT_EQ(VisibleTexts(*menu_), (QStringList{"Add", "-", "Stop"}));

  EnableToolbar(toolbar_, false);
  emit menu_->aboutToShow();
  // With the whole toolbar disabled, only the separator stays visible.
  EXPECT_EQ(VisibleTexts(*menu_), (QStringList{"-"}));
}

TEST_F(MirroredToolbar, ItemsRunTheButtonsActionAndRefillingDoesNotDuplicate) {
  int added = 0;
  QObject::connect(add_, &QAction::triggered, [&added] { ++added; });
  menu_->actions().front()->trigger();
  EXPECT_EQ(added, 1);

  // Building again for the same toolbar leaves four actions, still wired to the buttons.
  GetPopMenu(toolbar_, menu_);
  EXPECT_EQ(menu_->actions().size(), 4);
  menu_->actions().front()->trigger();
  EXPECT_EQ(added, 2);
}

}  // namespace
}  // namespace hw
