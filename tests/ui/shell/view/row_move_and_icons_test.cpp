/*
 * Tests the row moves on QTreeWidget items and QComboBox entries, checking that item data and
 * selection survive and that a combo box's first entry stays put. Also tests that ShellIcons draws
 * every icon and that the desktop lookups always return a non-null icon.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "ui/shell/view/row_move.h"
#include "ui/shell/view/shell_icons.h"

namespace hw {
namespace {

TEST(RowMove, ListRowsKeepDataAndSelection) {
  QTreeWidget view;
  for (const char* name : {"a", "b", "c", "d"}) {
    auto* item = new QTreeWidgetItem(&view, QStringList{QString::fromLatin1(name)});  // owned by the view
    item->setData(0, Qt::UserRole, QString::fromLatin1(name) + QStringLiteral("-data"));
  }
  QTreeWidgetItem* d = view.topLevelItem(3);
  d->setSelected(true);
  // d moves from index 3 to 0, giving d, a, b, c.
  MoveToTop(d);
  EXPECT_EQ(view.topLevelItem(0), d);
  EXPECT_EQ(d->data(0, Qt::UserRole).toString(), QStringLiteral("d-data"));
  EXPECT_TRUE(d->isSelected());
  // Index 3 now holds "c", which moves to index 1: d, c, a, b.
  MoveToSecond(view.topLevelItem(3));
  EXPECT_EQ(view.topLevelItem(1)->text(0), QStringLiteral("c"));
  MoveToBottom(d);
  EXPECT_EQ(view.topLevelItem(3), d);
  // d goes to the end, giving c, a, b, d; the count of 4 shows no row was lost or copied.
  EXPECT_EQ(view.topLevelItemCount(), 4);
}

TEST(RowMove, ComboEntriesKeepTheFirstEntryAndTheSelection) {
  QComboBox combo;
  for (const char* name : {"All", "a", "b", "c"}) combo.addItem(QString::fromLatin1(name), QString::fromLatin1(name));
  combo.setCurrentIndex(3);
  // Entry 0, "All", stays, so "c" lands at index 1: All, c, a, b.
  MoveToTop(&combo, 3);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("All"));
  EXPECT_EQ(combo.itemText(1), QStringLiteral("c"));
  EXPECT_EQ(combo.itemData(1).toString(), QStringLiteral("c"));
  EXPECT_EQ(combo.currentText(), QStringLiteral("c"));

  // Index 2 is "a"; after the move the order is All, c, b, a.
  MoveToBottom(&combo, 2);  // "a" goes down; the selected "c" stays selected
  EXPECT_EQ(combo.itemText(3), QStringLiteral("a"));
  EXPECT_EQ(combo.currentText(), QStringLiteral("c"));
}

// True when any pixel of a 16 by 16 rendering has nonzero alpha, meaning the icon is not blank.
bool HasInk(const QIcon& icon) {
  const QImage image = icon.pixmap(16, 16).toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) return true;
    }
  }
  return false;
}

TEST(ShellIcons, EveryIconIsDrawnAndDesktopLookupsNeverComeBackEmpty) {
  ShellIcons icons;
  // The three shell file icons are reached by casting 0, 1 and 2.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(HasInk(icons.ShellFile(static_cast<TShellFileIcon>(i)))) << i;
  for (int i = 0; i < kBackupStatusIconCount; ++i) {
    EXPECT_TRUE(HasInk(icons.BackupStatus(static_cast<TBackupStatusIcon>(i)))) << i;
  }
  for (int i = 0; i < kTransActionIconCount; ++i) {
    EXPECT_TRUE(HasInk(icons.TransAction(static_cast<TTransActionIcon>(i)))) << i;
  }
  EXPECT_TRUE(HasInk(icons.Application()));
  // Icons of one list must be told apart.
  EXPECT_NE(icons.TransAction(TTransActionIcon::UpLoading).pixmap(16, 16).toImage(),
            icons.TransAction(TTransActionIcon::DownLoading).pixmap(16, 16).toImage());

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // A real folder, a file name with or without an extension, and a path that does not exist each
  // give a non-null icon.
  EXPECT_FALSE(icons.IconByFilePath(folder.path()).isNull());
  EXPECT_FALSE(icons.FolderIcon().isNull());
  EXPECT_FALSE(icons.IconByFileExt(QStringLiteral("report.pdf")).isNull());
  EXPECT_FALSE(icons.IconByFileExt(QStringLiteral("no-extension")).isNull());
  EXPECT_FALSE(icons.IconByFilePath(QStringLiteral("/no/such/place/photo.jpg")).isNull());
}

}  // namespace
}  // namespace hw
