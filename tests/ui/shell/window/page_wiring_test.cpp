/*
 * Tests how the main window and its pages connect to a backend and to each other, using a backend
 * that answers each command from a fixed table. The helpers build transfer replies with four roots
 * in a set order (pending, downloading, downloaded, upload error), each holding rows. The tests
 * trigger actions, click headers and request refreshes, then check tree and table texts, emitted
 * signals and enabled states. Settings shortcuts are checked through a recording OpenSettings
 * callback. Long transfer lists are checked for batched filling and for delta refreshes that
 * update existing items in place.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QToolBar>
#include <QTreeWidget>
#include <filesystem>
#include <map>
#include <mutex>

#include "ui/shell/view/shell_icons.h"
#include "ui/shell/window/backup_page.h"
#include "ui/shell/window/feature_pages.h"
#include "ui/shell/window/frm_main_form.h"
#include "ui/shell/window/hint_table_view.h"
#include "ui/shell/window/rows_table_model.h"
#include "ui/shell/window/shell_test_app.h"
#include "ui/shell/window/sorted_table.h"
#include "ui/shell/window/transfer_list_delta.h"
#include "ui/shell/window/transfer_status_page.h"

namespace hw {
namespace {

using nlohmann::json;

// Answers each command with a fixed reply.
class CannedBackend : public TShellBackend {
 public:
  // Set and Request take the same mutex, so replies can be replaced while requests are being
  // answered.
  void Set(const std::string& command, json reply) {
    std::lock_guard lock(mutex_);
    replies_[command] = std::move(reply);
  }
  json Request(const json& request) override {
    std::lock_guard lock(mutex_);
    // The lookup key is the request's "command" field; a request without one is looked up under
    // the empty string.
    auto it = replies_.find(request.value("command", ""));
    // Unknown commands get ok=false with error "unknown", so the window sees a failed request
    // rather than an empty object.
    return it != replies_.end() ? it->second : json{{"ok", false}, {"error", "unknown"}};
  }

 private:
  std::mutex mutex_;
  std::map<std::string, json> replies_;
};

// Size is always 10, so Root's total_size of 10 per row matches the rows it holds; path is
// "/data/" followed by the file name.
json Row(const std::string& key, const std::string& file, const std::string& size_text, int percentage) {
  return {{"key", key},       {"file", file},           {"location", "<b>bob</b>"}, {"path", "/data/" + file},
          {"size", 10},       {"size_text", size_text}, {"percentage", percentage}, {"type", "Backup"},
          {"status", "Loading"}};
}

json Root(const std::string& id, const std::string& caption, json rows, const std::string& total_text,
          std::optional<bool> clear = std::nullopt) {
  // Braced-list elements are evaluated in order, so count and total_size read rows before the last
  // pair moves it; two rows give count 2 and total_size 20.
  json root{{"id", id},
            {"caption", caption},
            {"count", rows.size()},
            {"total_size", 10 * rows.size()},
            {"total_size_text", total_text},
            {"rows", std::move(rows)}};
  // The key is written only when a value is given, so roots built without it carry no
  // clear_enabled at all.
  if (clear) root["clear_enabled"] = *clear;
  return root;
}

json TransfersReply(json loading_rows, json loaded_rows) {
  // Downloaded allows clearing only when it has rows, and UpError never does; tests reach
  // Downloaded as roots[2], so this order matters.
  json loaded = Root("DownLoaded", "Downloaded", loaded_rows, "20 B", !loaded_rows.empty());
  return {{"ok", true},
          {"roots", json::array({Root("DownPend", "Wait for downloading", json::array(), "0 B"),
                                 Root("DownLoading", "Downloading", std::move(loading_rows), "20 B"),
                                 std::move(loaded),
                                 Root("UpError", "Upload error log", json::array(), "0 B", false)})}};
}

QStringList ChildTexts(QTreeWidgetItem* root, int column) {
  QStringList texts;
  for (int i = 0; i < root->childCount(); ++i) texts << root->child(i)->text(column);
  return texts;
}

TEST(PageWiring, SettingsButtonsOpenTheSettingsWindowOnTheirPage) {
  test::EnsureApp();
  CannedBackend backend;
  std::vector<std::pair<TSettingPage, QString>> opened;
  TMainFormOptions options;
  options.RefreshMs = 0;
  options.UseTray = false;
  // The callback records each request instead of opening a window, so every trigger can be counted
  // and checked.
  options.OpenSettings = [&](QWidget*, TSettingPage page, const QString& field) { opened.emplace_back(page, field); };
  TfrmMainForm window(backend, options);

  struct Case {
    QAction* Button;
    TSettingPage Page;
    QString Field;
  };
  // Only the backup sync shortcut names a field; the search settings button also opens the Receive
  // page.
  const std::vector<Case> cases = {
      {window.BackupPage()->SyncAction(), TSettingPage::Backup, "seSyncTime"},
      {window.findChild<QAction*>(kReceiveSettingsButton), TSettingPage::Receive, ""},
      {window.findChild<QAction*>(kSearchSettingsButton), TSettingPage::Receive, ""},
      {window.SettingsMenu()->actions().value(0), TSettingPage::Computer, ""},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.Button, nullptr);
    // The record is cleared for each case, so the size check below proves that one trigger makes
    // exactly one call.
    opened.clear();
    EXPECT_TRUE(c.Button->isEnabled()) << c.Button->text().toStdString();
    c.Button->trigger();
    ASSERT_EQ(opened.size(), 1u) << c.Button->text().toStdString();
    EXPECT_EQ(opened[0].first, c.Page) << c.Button->text().toStdString();
    EXPECT_EQ(opened[0].second, c.Field);
  }

  // Without a settings window the shortcuts are disabled rather than dead.
  options.OpenSettings = nullptr;
  // A second window built with a null callback must come up with these shortcuts disabled.
  TfrmMainForm bare(backend, options);
  EXPECT_FALSE(bare.BackupPage()->SyncAction()->isEnabled());
  EXPECT_FALSE(bare.findChild<QAction*>(kReceiveSettingsButton)->isEnabled());
}

TEST(PageWiring, NetworkMenuJoinsTheSettingsDropDownAndTheBackupPage) {
  test::EnsureApp();
  CannedBackend backend;
  TMainFormOptions options;
  options.RefreshMs = 0;
  options.UseTray = false;
  TfrmMainForm window(backend, options);
  QAction local("Local Network");
  QMenu remote;
  remote.addAction("Join a Group (Recommended)");
  // Afterwards the remote menu is retitled, and the local action appears both in the settings
  // drop-down and on the backup page's network toolbar.
  window.SetNetworkMenu(&local, &remote);
  EXPECT_TRUE(window.SettingsMenu()->actions().contains(&local));
  EXPECT_TRUE(window.SettingsMenu()->actions().contains(remote.menuAction()));
  EXPECT_EQ(remote.title(), "Remote Network");
  // Exactly one toolbar with this name must exist, so the action is not added twice.
  const QList<QToolBar*> bars = window.BackupPage()->findChildren<QToolBar*>("tbNetwork");
  ASSERT_EQ(bars.size(), 1);
  EXPECT_TRUE(bars[0]->actions().contains(&local));
}

TEST(PageWiring, TransferPageShowsRootsAndRowsOfTheReply) {
  test::EnsureApp();
  CannedBackend backend;
  backend.Set("status", {{"ok", true}});
  backend.Set("transfers", TransfersReply(json::array({Row("pc|/a/b.txt", "b.txt", "2 MB", 9),
                                                       Row("pc|/a/c.txt", "c.txt", "900 B", 10)}),
                                          json::array({Row("pc|/a/d.txt", "d.txt", "1 KB", 100)})));
  TMainFormOptions options;
  options.RefreshMs = 0;
  options.UseTray = false;
  TfrmMainForm window(backend, options);
  // The refresh is asynchronous: the callback flips shown, and WaitFor keeps the event loop
  // running until the reply has been applied.
  window.ShowPage(MainPage::TransferStatus);
  bool shown = false;
  window.RefreshNow([&] { shown = true; });
  ASSERT_TRUE(test::WaitFor([&] { return shown; }));

  TTransferStatusPage* page = window.TransferStatusPage();
  // Eight top-level items appear although the reply names four roots, so the tree also holds roots
  // that this reply does not list.
  EXPECT_EQ(page->Tree()->topLevelItemCount(), 8);
  QTreeWidgetItem* loading = page->Root("DownLoading");
  ASSERT_NE(loading, nullptr);
  // The root caption appends the child count in brackets, and the size column shows the reply's
  // total_size_text.
  EXPECT_EQ(loading->text(TTransferStatusPage::kFileName), "Downloading (2)");
  EXPECT_EQ(loading->text(TTransferStatusPage::kSize), "20 B");
  EXPECT_EQ(page->Root("DownPend")->text(0), "Wait for downloading (0)");
  ASSERT_EQ(loading->childCount(), 2);
  // Percentage 9 shows as "9 %", the location markup is shown as plain text, and the last two
  // columns stay empty.
  const QStringList expected = {"b.txt", "<b>bob</b>", "2 MB", "9 %", "Backup", "Loading", "", ""};
  for (int column = 0; column < TTransferStatusPage::kColumnCount; ++column) {
    EXPECT_EQ(loading->child(0)->text(column), expected[column]) << column;
  }
  EXPECT_TRUE(page->ClearAction("DownLoaded")->isEnabled());
  EXPECT_FALSE(page->ClearAction("UpError")->isEnabled());

  // Sorting by percentage orders the rows numerically and never moves the roots.
  for (int click : {1, 2}) {
    // The first click sorts ascending, as 9 then 10; a text sort would put "10 %" before "9 %", so
    // this proves the comparison is numeric.
    page->Tree()->header()->sectionClicked(TTransferStatusPage::kPercentage);
    EXPECT_EQ(ChildTexts(loading, TTransferStatusPage::kPercentage),
              click == 1 ? QStringList({"9 %", "10 %"}) : QStringList({"10 %", "9 %"}));
    EXPECT_EQ(page->Tree()->topLevelItem(0), page->Root("DownPend")) << click;
  }

  // Clearing empties the root at once, and a refresh that still lists the rows does not bring them back.
  QSignalSpy cleared(page, &TTransferStatusPage::ClearClicked);
  page->ClearAction("DownLoaded")->trigger();
  EXPECT_EQ(cleared.count(), 1);
  EXPECT_EQ(page->Root("DownLoaded")->childCount(), 0);
  EXPECT_FALSE(page->ClearAction("DownLoaded")->isEnabled());
  shown = false;
  // The canned reply still lists d.txt, so the root staying empty shows that the page remembers
  // the clear across refreshes.
  window.RefreshNow([&] { shown = true; });
  ASSERT_TRUE(test::WaitFor([&] { return shown; }));
  EXPECT_EQ(page->Root("DownLoaded")->childCount(), 0);
  EXPECT_EQ(page->Root("DownLoaded")->text(0), "Downloaded (0)");
}

TEST(PageWiring, LongTransferListsArriveInBatchesAndRefreshesKeepItems) {
  test::EnsureApp();
  ShellIcons icons;
  TTransferStatusPage page(icons);
  TTransferListDelta delta;
  // Three full batches plus 7 rows, so the last batch is a partial one.
  const int total = 3 * TTransferStatusPage::kBatchRows + 7;
  json rows = json::array();
  for (int i = 0; i < total; ++i) rows.push_back(Row("pc|/f" + std::to_string(i), "f" + std::to_string(i), "1 KB", 0));
  // On the first call the delta has nothing to compare against, so every row is sent as new.
  page.ShowTransfers(delta.Make(TransfersReply(json::array(), rows)));
  QTreeWidgetItem* loaded = page.Root("DownLoaded");
  // Only the first batch is inserted at once; the rest arrives while the event loop turns.
  EXPECT_EQ(loaded->childCount(), TTransferStatusPage::kBatchRows);
  EXPECT_TRUE(page.IsFilling());
  ASSERT_TRUE(test::WaitFor([&] { return !page.IsFilling(); }));
  ASSERT_EQ(loaded->childCount(), total);

  // A refresh sends only what changed: one row gone, one changed, one repeated key added.
  QTreeWidgetItem* first = loaded->child(0);
  // Drops f1, sets f0 to 50 percent and appends a copy of f2 under its existing key, which the
  // delta reports as added; the count stays at total.
  rows.erase(rows.begin() + 1);
  rows[0]["percentage"] = 50;
  rows.push_back(rows[2]);
  json changes = delta.Make(TransfersReply(json::array(), rows));
  const json& changed_root = changes["roots"][2];
  EXPECT_EQ(changed_root["removed"].size(), 1u);
  EXPECT_EQ(changed_root["changed"].size(), 1u);
  EXPECT_EQ(changed_root["added"].size(), 1u);
  page.ShowTransfers(std::move(changes));
  ASSERT_TRUE(test::WaitFor([&] { return !page.IsFilling(); }));
  ASSERT_EQ(loaded->childCount(), total);
  // The same pointer in the same place means the changed row was updated in place.
  EXPECT_EQ(loaded->child(0), first);
  EXPECT_EQ(first->text(TTransferStatusPage::kPercentage), "50 %");
  EXPECT_EQ(loaded->text(0), QString("Downloaded (%1)").arg(total));
  // Nothing changed: nothing to send.
  const json same = delta.Make(TransfersReply(json::array(), rows));
  EXPECT_TRUE(same["roots"][2]["added"].empty() && same["roots"][2]["changed"].empty() &&
              same["roots"][2]["removed"].empty());
}

TEST(PageWiring, BackupItemsSortBySizeAndSelectionFollowsTheSortedRows) {
  test::EnsureApp();
  ShellIcons icons;
  TBackupPage page(icons);
  json items = json::array();
  for (const auto& [path, size] : std::vector<std::pair<std::string, std::string>>{
           {"/big", "2 MB"}, {"/small", "900 B"}, {"/middle", "1.5 KB"}}) {
    // Sizes use mixed units, so a size sort gives a different order from a text sort.
    items.push_back({{"path", path}, {"type", "Folder"}, {"row", {{"size_text", size}, {"icon", 2}}}});
  }
  page.ShowBackupList({{"ok", true}, {"items", items}});
  THintTableView* view = page.ItemView();
  auto column_texts = [view](int column) {
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row) texts << view->model()->index(row, column).data().toString();
    return texts;
  };
  ASSERT_EQ(column_texts(1), QStringList({"2 MB", "900 B", "1.5 KB"}));  // as they came
  // Ascending gives 900 B, 1.5 KB, 2 MB, while text order would give "1.5 KB", "2 MB", "900 B".
  view->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(column_texts(1), QStringList({"900 B", "1.5 KB", "2 MB"}));
  view->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(column_texts(1), QStringList({"2 MB", "1.5 KB", "900 B"}));

  // The first row shown is "/big" now: removing it must name that item, not the model's first.
  QSignalSpy removed(&page, &TBackupPage::RemoveClicked);
  // After the descending sort, view row 0 is /big and row 2 is /small, so SelectedItem must map
  // view rows back to the items.
  view->selectRow(0);
  EXPECT_EQ(page.SelectedItem(), "/big");
  view->selectRow(2);
  // The signal carries the selected paths as a string list, which is read back below.
  page.ItemToolBar()->actions().at(2)->trigger();  // "Remove"
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed.at(0).at(0).toStringList(), QStringList({"/small"}));
}

TEST(PageWiring, ListMenusMirrorTheirPageToolBars) {
  test::EnsureApp();
  ShellIcons icons;
  TBackupPage page(icons);
  // The context menu is looked up by name as a child of the item view.
  auto* menu = page.ItemView()->findChild<QMenu*>("PmtbBackupItem");
  ASSERT_NE(menu, nullptr);
  QStringList captions;
  for (QAction* item : menu->actions()) captions << item->text();
  EXPECT_TRUE(captions.contains("Back Up Now"));
  EXPECT_TRUE(captions.contains("Remove"));
  // The interval shortcut carries tag -1.
  EXPECT_FALSE(captions.contains("60 Mins"));
}

}  // namespace
}  // namespace hw
