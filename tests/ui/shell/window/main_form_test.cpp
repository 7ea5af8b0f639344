/*
 * Tests TfrmMainForm against FakeBackend, a TShellBackend that answers JSON commands from memory.
 * The tests cover the status bar texts and their refresh, the page buttons and the layout saved to
 * the settings file, routing dropped folders into backup_add requests, and the rules for closing
 * and exiting. Each test gets a settings folder named after it. Options() points the window at
 * that folder, turns off the tray and collects warnings.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>
#include <filesystem>
#include <mutex>

#include "ui/shell/window/backup_page.h"
#include "ui/shell/window/cloud_status_page.h"
#include "ui/shell/window/feature_pages.h"
#include "ui/shell/window/frm_main_form.h"
#include "ui/shell/window/shell_test_app.h"

namespace hw {
namespace {

using nlohmann::json;

// Answers like a running instance: backup items come and go with add and remove.
class FakeBackend : public TShellBackend {
 public:
  json Request(const json& request) override {
    // Both Request and Commands lock mutex_, so a test can poll Commands while requests are being
    // answered.
    std::lock_guard lock(mutex_);
    const std::string command = request.value("command", "");
    const json args = request.value("args", json::object());
    // Every request is logged, unknown ones included.
    requests_.push_back(request);
    if (command == "status") {
      return {{"ok", true},   {"network_mode", "Advance"}, {"status_bar", "Connected"},
              {"down_speed", "1.5 KB / S"}, {"up_speed", "900 B / S"}};
    }
    if (command == "peers") {
      return {{"ok", true}, {"peers", json::array({{{"id", "pc-b"}, {"name", "<b>bob</b>"}, {"online", true}}})}};
    }
    if (command == "backup_list") {
      json list = json::array();
      for (const auto& p : items_) list.push_back({{"path", p}, {"files", 1}, {"copies", 2}});
      // One entry per stored path with fixed counts; "remaining" feeds the sync time panel.
      return {{"ok", true}, {"items", list}, {"scheduled", {{"remaining", "59:00"}}}};
    }
    if (command == "backup_add") {
      items_.push_back(args.value("path", ""));
      return {{"ok", true}};
    }
    if (command == "backup_remove") {
      // std::erase removes every stored path equal to the argument.
      std::erase(items_, args.value("path", ""));
      return {{"ok", true}};
    }
    // Unknown commands get ok false.
    return {{"ok", false}, {"error", "unknown"}};
  }

  // Returns one argument from each logged request with the given command, in the order sent, or ""
  // when the argument is absent.
  std::vector<std::string> Commands(const std::string& command, const char* arg = "path") {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const json& r : requests_) {
      if (r.value("command", "") == command) out.push_back(r["args"].value(arg, ""));
    }
    return out;
  }

 private:
  std::mutex mutex_;
  std::vector<json> requests_;
  std::vector<std::string> items_;
};

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureApp();
    folder_ = std::filesystem::temp_directory_path() /
              ("hw_main_form_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears anything left by an earlier run of the same test.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  TMainFormOptions Options() {
    TMainFormOptions options;
    options.SettingsPath = (folder_ / "HoardwellConfig.dat").string();
    // With RefreshMs at 0, the tests drive refreshes through RefreshNow.
    options.RefreshMs = 0;
    options.UseTray = false;
    options.Warn = [this](const QString& text) { warnings_ << text; };
    return options;
  }

  std::filesystem::path folder_;
  FakeBackend backend_;
  QStringList warnings_;
};

TEST_F(MainFormTest, StatusBarStartsWithTheFixedTexts) {
  TfrmMainForm window(backend_, Options());
  // These texts show before the backend is asked anything.
  const QStringList expected = {"LAN", "0 B/S", "0 B/S", "N/A", "Not Connected"};
  for (int panel = 0; panel < TfrmMainForm::kStatusPanelCount; ++panel) {
    EXPECT_EQ(window.StatusPanelText(panel), expected[panel]) << panel;
  }
  // A refresh shows the mode, the connection and the time to the next backup.
  bool shown = false;
  window.RefreshNow([&] { shown = true; });
  // The callback runs once the refresh is applied, and WaitFor polls for it.
  ASSERT_TRUE(test::WaitFor([&] { return shown; }));
  EXPECT_EQ(window.StatusPanelText(TfrmMainForm::kNetworkMode), "Remote ( Advanced )");
  EXPECT_EQ(window.StatusPanelText(TfrmMainForm::kMyStatus), "Connected");
  // The sync time panel comes from scheduled.remaining in backup_list.
  EXPECT_EQ(window.StatusPanelText(TfrmMainForm::kSyncTime), "59:00");
  EXPECT_EQ(window.StatusPanelText(TfrmMainForm::kDownSpeed), "1.5 KB / S");
  EXPECT_EQ(window.StatusPanelText(TfrmMainForm::kUpSpeed), "900 B / S");
}

TEST_F(MainFormTest, PageButtonsFormOneGroupAndTheLayoutIsSavedAndRestored) {
  {
    // This window is destroyed at the end of the block, and the layout it left must be what the
    // next window starts with.
    TfrmMainForm window(backend_, Options());
    EXPECT_EQ(window.CurrentPage(), MainPage::Backup);
    for (MainPage page : {MainPage::TransferStatus, MainPage::FileSearch, MainPage::FileSharing, MainPage::CloudStatus}) {
      window.PageAction(page)->trigger();
      EXPECT_EQ(window.CurrentPage(), page);
      EXPECT_TRUE(window.PageAction(page)->isChecked());
      EXPECT_FALSE(window.PageAction(MainPage::Backup)->isChecked());
    }
    // Until the restore page has been shown, "Restore" is no page button.
    window.RestoreAction()->trigger();
    // Triggering Restore here leaves the page unchanged.
    EXPECT_EQ(window.CurrentPage(), MainPage::CloudStatus);
    window.BackupPage()->SetCurrentTab(1);
    window.FileTransferPage()->SetCurrentTab(1);
    window.FileTransferPage()->SetOnlineOnly(false);
    window.CloudStatusPage()->SetShowType("All");
  }
  TfrmMainForm again(backend_, Options());
  EXPECT_EQ(again.CurrentPage(), MainPage::CloudStatus);
  EXPECT_TRUE(again.PageAction(MainPage::CloudStatus)->isChecked());
  EXPECT_EQ(again.BackupPage()->CurrentTab(), 1);
  EXPECT_EQ(again.FileTransferPage()->CurrentTab(), 1);
  EXPECT_FALSE(again.FileTransferPage()->OnlineOnly());
  EXPECT_EQ(again.CloudStatusPage()->ShowType(), "All");
}

TEST_F(MainFormTest, SavedRestorePageStartsThereWithRestoreActingAsPageButton) {
  {
    TSettingsIni ini((folder_ / "HoardwellConfig.dat").string());
    // A stored nbMainForm of 4 starts the window on the restore page.
    ini.WriteInteger("frmMainForm", "nbMainForm", 4);
    ASSERT_TRUE(ini.Save());
  }
  TfrmMainForm window(backend_, Options());
  EXPECT_EQ(window.CurrentPage(), MainPage::Restore);
  EXPECT_TRUE(window.RestoreAction()->isChecked());
  window.PageAction(MainPage::Backup)->trigger();
  EXPECT_FALSE(window.RestoreAction()->isChecked());
  window.RestoreAction()->trigger();
  EXPECT_EQ(window.CurrentPage(), MainPage::Restore);
}

TEST_F(MainFormTest, DroppingTwoFoldersOnTheBackupPageAddsTwoItemsAtFullLength) {
  // A path longer than 255 characters must reach the entry point whole.
  std::filesystem::path deep = folder_;
  // Six 50-character levels under the folder exceed 255 characters.
  for (int i = 0; i < 6; ++i) deep /= std::string(50, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  const std::filesystem::path other = folder_ / "other";
  std::filesystem::create_directories(other);
  ASSERT_GT(deep.string().size(), 255u);

  TfrmMainForm window(backend_, Options());
  window.show();
  ASSERT_EQ(window.CurrentPage(), MainPage::Backup);
  QMimeData mime;
  // The second URL ends in "/", yet the backend receives the path without it.
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(deep.string())),
                QUrl::fromLocalFile(QString::fromStdString(other.string()) + "/")});
  // As a file manager's drag: the enter picks the target, the drop lands on it.
  const QPoint centre(window.width() / 2, window.height() / 2);
  // The enter must be accepted or the drop is not delivered.
  QDragEnterEvent enter(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(centre), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  EXPECT_TRUE(drop.isAccepted());

  // The adds arrive asynchronously, so the test polls until both are logged.
  ASSERT_TRUE(test::WaitFor([&] { return backend_.Commands("backup_add").size() == 2; }));
  EXPECT_EQ(backend_.Commands("backup_add"), (std::vector<std::string>{deep.string(), other.string()}));
  // The items show after the refresh that follows the adds.
  ASSERT_TRUE(test::WaitFor([&] { return window.BackupPage()->ItemPaths().size() == 2; }));

  // Dropping a folder inside an item is refused with the warning, and nothing is added.
  const std::filesystem::path inner = other / "inner";
  std::filesystem::create_directories(inner);
  // inner lies inside the item "other", so the add is refused: a warning goes through options.Warn
  // and no request is sent.
  window.DropPaths({inner.string()});
  EXPECT_EQ(backend_.Commands("backup_add").size(), 2u);
  ASSERT_EQ(warnings_.size(), 1);
  EXPECT_TRUE(warnings_[0].contains("which has been existed in you backup items"));
}

TEST_F(MainFormTest, DropOnAPageWithoutTargetDoesNothing) {
  TfrmMainForm window(backend_, Options());
  // The cloud status page has no drop target, so DropRouted must never be emitted.
  window.ShowPage(MainPage::CloudStatus);
  QString routed = "none";
  QObject::connect(&window, &TfrmMainForm::DropRouted, [&](const QString& type, int) { routed = type; });
  window.DropPaths({folder_.string()});
  bool refreshed = false;
  // Waiting for a refresh round trip gives any request from the drop time to arrive before
  // checking that none did.
  window.RefreshNow([&] { refreshed = true; });
  ASSERT_TRUE(test::WaitFor([&] { return refreshed; }));
  EXPECT_TRUE(backend_.Commands("backup_add").empty());
  EXPECT_EQ(routed, "none");
}

TEST_F(MainFormTest, CloseHidesWhileRunningAndExitAsksFirst) {
  TMainFormOptions options = Options();
  bool answer = false;
  int asked = 0;
  // ConfirmBeforeExit returning true makes ExitCommand ask through Confirm.
  options.ConfirmBeforeExit = [] { return true; };
  options.Confirm = [&](const QString&) {
    ++asked;
    return answer;
  };
  TfrmMainForm window(backend_, options);
  int exits = 0;
  QObject::connect(&window, &TfrmMainForm::ExitConfirmed, [&] { ++exits; });

  // Before the core runs, Exit does nothing.
  window.ExitCommand();
  EXPECT_EQ(asked, 0);

  window.SetCoreRunning(true);
  window.show();
  // While the core runs and no exit is confirmed, close is refused.
  EXPECT_FALSE(window.close());  // refused: the window only leaves the screen
  EXPECT_FALSE(window.isHidden() && window.IsAppExit());
  // ShowRequest brings the window back.
  window.ShowRequest();
  EXPECT_TRUE(window.isVisible());

  // With answer false, no ExitConfirmed is emitted and the window stays shown.
  window.ExitCommand();  // "No"
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(window.isVisible());

  answer = true;
  // With the answer yes, ExitConfirmed fires, IsAppExit turns true and the window hides.
  window.ExitCommand();
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(window.IsAppExit());
  EXPECT_FALSE(window.isVisible());
  // Exiting: a restore request no longer shows it, and a close goes through.
  window.ShowRequest();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.close());
}

}  // namespace
}  // namespace hw
