/*
 * Tests TNetworkMenu, which fills a QMenu from the standard and advanced network records.
 * Triggering an entry switches the network mode, and choosing the mode already in use first asks
 * through a callback. Also tests LinkSettingsWindowAndNetworkMenu and the folder checks. The
 * SettingsTest base provides Frm(), Records(), mode_, effects_ and IniHasLine; the question
 * callback records each question and returns answer_.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <variant>

#include "core/settings/settings_test_support.h"
#include "ui/shell/settings/folder_check.h"
#include "ui/shell/settings/settings_shell_link.h"
#include "ui/shell/settings/network_menu.h"

namespace hw {
namespace {

class NetworkMenuTest : public testing_support::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    Frm().LoadAtStartup();
    // "R&D" checks how an ampersand in an account name reaches the menu.
    Records().StandardNetwork.set({{{"home", "pw", false}, {"R&D", "pw2", false}}});
    Records().AdvanceNetwork.set({{{"10.0.0.2", "9600", false}}});
    commands_.OpenSettings = [this] { ++settings_opened_; };
    // menu_ is built only after the settings are loaded.
    menu_.emplace(Frm(), &qmenu_, commands_, [this](const QString& question) {
      questions_ << question;
      return answer_;
    });
  }
  void TearDown() override {
    // The menu is destroyed before the base tears down the settings it was built on.
    menu_.reset();
    SettingsTest::TearDown();
  }

  QAction* Entry(const QString& text) {
    for (QAction* action : qmenu_.actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }
  QStringList Texts() {
    QStringList texts;
    for (QAction* action : qmenu_.actions()) {
      // Separators read "-" and checked entries end in "*", so one list compares the whole menu
      // and its checks.
      texts << (action->isSeparator() ? QStringLiteral("-") : action->text() + (action->isChecked() ? "*" : ""));
    }
    return texts;
  }

  QMenu qmenu_;
  TNetworkMenuCommands commands_;
  std::optional<TNetworkMenu> menu_;
  QStringList questions_;
  bool answer_ = true;
  int settings_opened_ = 0;
};

TEST_F(NetworkMenuTest, ChoosingEntriesSwitchesModesAndAsksOnlyForTheModeInUse) {
  menu_->Refresh();
  // A single & in action text marks a mnemonic in Qt, so the name shows escaped as "R&&D".
  // Advanced entries read "address : port".
  EXPECT_EQ(Texts(), (QStringList{"home", "R&&D", "-", "10.0.0.2 : 9600", "-", "Join a Group (Recommended)",
                                  "Connect to a Computer", "Settings"}));
  EXPECT_TRUE(menu_->LocalNetworkAction()->isChecked());

  int chosen = 0;
  QObject::connect(&*menu_, &TNetworkMenu::NetworkChosen, [&chosen] { ++chosen; });
  Entry(QStringLiteral("home"))->trigger();
  // Switching away from LAN asks nothing and restarts the network once.
  EXPECT_TRUE(questions_.isEmpty());
  EXPECT_EQ(std::get<TStandardNetworkMode>(mode_.get()).AccountName, "home");
  EXPECT_TRUE(IniHasLine("SelectedMode=Standard"));
  EXPECT_EQ(effects_.Count("RestartNetwork"), 1);
  EXPECT_EQ(chosen, 1);

  // aboutToShow refreshes the check marks from the current mode.
  emit qmenu_.aboutToShow();
  EXPECT_EQ(Texts().front(), QStringLiteral("home*"));
  EXPECT_FALSE(menu_->LocalNetworkAction()->isChecked());

  // The same entry again: asked first; No changes nothing.
  answer_ = false;
  // chopped(1) drops the "*", since that mark exists only in Texts, not in the action text.
  Entry(QStringLiteral("home*").chopped(1))->trigger();
  EXPECT_EQ(questions_, QStringList{"Are you sure to restart network?"});
  // The refused restart leaves the count at 1.
  EXPECT_EQ(effects_.Count("RestartNetwork"), 1);

  answer_ = true;
  Entry(QStringLiteral("10.0.0.2 : 9600"))->trigger();
  EXPECT_TRUE(std::holds_alternative<TAdvanceNetworkMode>(mode_.get()));
  menu_->LocalNetworkAction()->trigger();
  EXPECT_TRUE(std::holds_alternative<TLanNetworkMode>(mode_.get()));
  EXPECT_TRUE(menu_->LocalNetworkAction()->isChecked());
  // Three accepted switches: home, the advanced entry and LAN.
  EXPECT_EQ(effects_.Count("RestartNetwork"), 3);
}

TEST_F(NetworkMenuTest, RefusedLanRestartKeepsTheButtonChecked) {
  answer_ = false;
  menu_->LocalNetworkAction()->trigger();  // a checkable action unchecks itself on trigger
  // The menu puts the check back after the refusal.
  EXPECT_TRUE(menu_->LocalNetworkAction()->isChecked());
  EXPECT_EQ(effects_.Count("RestartNetwork"), 0);

  menu_->Refresh();
  // The Settings entry runs commands_.OpenSettings.
  Entry(QStringLiteral("Settings"))->trigger();
  EXPECT_EQ(settings_opened_, 1);
}

TEST_F(NetworkMenuTest, AnOpenSettingsWindowDoesNotUndoAMenuChoiceOnItsNextApply) {
  // The dialog starts with lists copied from the records. After the menu picks "home", applying an
  // unrelated name edit must not write the dialog's older mode back.
  Form().lvStandard = Records().StandardNetwork.get().RemoteAccountList;
  Form().lvAdvance = Records().AdvanceNetwork.get().RemoteInternetList;
  TfrmSettingDialog dialog(Frm());
  LinkSettingsWindowAndNetworkMenu(dialog, *menu_);
  dialog.Open(nullptr);
  menu_->Refresh();
  Entry(QStringLiteral("home"))->trigger();

  auto* name = qobject_cast<QLineEdit*>(dialog.FieldWidget(QStringLiteral("edtPcName")));
  name->setText(QStringLiteral("renamed"));
  // setText alone does not emit textEdited, so it is emitted for the dialog to see a user edit.
  emit name->textEdited(name->text());
  ASSERT_TRUE(dialog.ApplyChanges());
  ASSERT_TRUE(std::holds_alternative<TStandardNetworkMode>(mode_.get()));
  EXPECT_EQ(std::get<TStandardNetworkMode>(mode_.get()).AccountName, "home");
  EXPECT_TRUE(IniHasLine("SelectedMode=Standard"));
}

TEST(FolderCheck, ReportsWritableFoldersAndTheirParentsOnTheInterfaceThread) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const TFolderCheckResult existing = CheckFolder(folder.path().toStdString());
  EXPECT_TRUE(existing.Writable);
  EXPECT_GT(existing.FreeBytes, 0);
  // A folder not made yet is judged by its existing parent.
  EXPECT_TRUE(CheckFolder((folder.path() + QStringLiteral("/not/yet/made")).toStdString()).Writable);
  // Relative and empty paths are never writable.
  EXPECT_FALSE(CheckFolder("relative/path").Writable);
  EXPECT_FALSE(CheckFolder("").Writable);
  EXPECT_TRUE(QDir(folder.path()).isEmpty());  // the probe leaves nothing behind

  QLabel receiver;
  QEventLoop loop;
  std::optional<TFolderCheckResult> reported;
  // The answer comes through a callback tied to receiver, and quitting the loop lets exec return.
  CheckFolderAsync(&receiver, folder.path(), [&](TFolderCheckResult result) {
    reported = result;
    loop.quit();
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);  // a bound, not a wait: quits early on the answer
  loop.exec();
  ASSERT_TRUE(reported.has_value());
  EXPECT_TRUE(reported->Writable);
  EXPECT_TRUE(FolderCheckText(*reported).startsWith(QStringLiteral("Free space: ")));
  // A default-constructed result reads as not writable.
  EXPECT_EQ(FolderCheckText(TFolderCheckResult{}), QStringLiteral("This folder can not be written"));
}

}  // namespace
}  // namespace hw
