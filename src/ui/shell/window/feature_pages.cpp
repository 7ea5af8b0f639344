/*
 * Builds the file search, restore and file sharing pages, and the file transfer page class. Each
 * page is put together from Section blocks: a tool bar above a sorted list, where the list's
 * context menu mirrors the bar's buttons. Every button made through Buttons starts disabled. The
 * settings buttons carry object names so that the main window can find them by name and enable
 * them. TFileTransferPage keeps the last peer array, so switching its online-only filter rebuilds
 * the target list without a new reply.
 */
#include "ui/shell/window/feature_pages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/shell/logic/main_form_texts.h"
#include "ui/shell/window/hint_table_view.h"
#include "ui/shell/window/page_tool_bar.h"
#include "ui/shell/window/rows_table_model.h"
#include "ui/shell/window/sorted_table.h"

namespace hw {

namespace {

// Short aliases keep the column-kind lists below on one line each.
constexpr TColumnKind kText = TColumnKind::Text;
constexpr TColumnKind kSize = TColumnKind::Size;
constexpr TColumnKind kPercent = TColumnKind::Percentage;

// The model is a child of the view, so it goes away with the view. The first column is widened to
// 220 only when there is at least one header.
THintTableView* List(QWidget* parent, const QStringList& headers, const std::vector<TColumnKind>& kinds,
                     const QString& hint = {}) {
  auto* view = new THintTableView(parent);
  ShowSortedRows(view, new TRowsTableModel(headers, view), kinds);
  view->SetEmptyHint(hint);
  if (!headers.isEmpty()) view->setColumnWidth(0, 220);
  return view;
}

// One button of a Buttons bar. Tag defaults to kTagMirrored, and Name is set as the action's
// object name when given.
struct TButton {
  const char* Caption;
  int Tag = kTagMirrored;
  const char* Name = nullptr;  // for the buttons the window wires
};

// A bar of buttons that stay disabled until their area wires them.
QToolBar* Buttons(QWidget* parent, const QString& name, std::initializer_list<TButton> buttons) {
  // Each button is disabled as soon as it is made, whatever its tag.
  QToolBar* bar = MakePageToolBar(name, parent);
  for (const TButton& b : buttons) {
    QAction* action = AddPageButton(bar, b.Caption, b.Tag);
    // The object name is what findChild uses later to locate this action.
    if (b.Name != nullptr) action->setObjectName(b.Name);
    action->setEnabled(false);
  }
  return bar;
}

// The block has zero margins and gives the list all the spare height. The list's context menu
// mirrors the buttons of this bar.
QWidget* Section(QWidget* parent, QToolBar* buttons, THintTableView* list) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(buttons);
  layout->addWidget(list, 1);
  MirrorOnContextMenu(list, buttons);
  return box;
}

// These are the columns shared by every download-style list. kDownloadKinds gives one kind per
// column, in the same order.
const QStringList kDownloadColumns = {"File Name", "Location", "Size", "Percentage", "Status"};
const std::vector<TColumnKind> kDownloadKinds = {kText, kText, kSize, kPercent, kText};

}  // namespace

// Builds a search form above two sections: the search results, and the downloads started from
// them. Both location combos start with the single all-computers entry.
QWidget* MakeFileSearchPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  auto* name = new QLineEdit(page);
  auto* location = new QComboBox(page);
  location->addItem(MainFormText::kAllComputers);
  auto* owner = new QComboBox(page);
  owner->addItem(MainFormText::kAllComputers);
  auto* type = new QComboBox(page);
  for (const char* t : MainFormText::kSearchFileTypes) type->addItem(t);
  // Selects the first file type in the list.
  type->setCurrentIndex(0);
  form->addRow("File Name", name);
  form->addRow("Location", location);
  form->addRow("Owner", owner);
  form->addRow("File Type", type);
  layout->addLayout(form);
  auto* split = new QSplitter(Qt::Vertical, page);
  // "Search" turns into "Stop" while a search runs: its menu item follows it.
  split->addWidget(Section(page, Buttons(page, "tbSearch", {{"Search", kTagLiveCaption}, {"Download"}, {"Explorer"}}),
                           List(page, {"File Name", "Location", "Owner", "Size", "Type"},
                                {kText, kText, kText, kSize, kText})));
  // The "Download settings" button is tagged kTagNoMenuItem and named kSearchSettingsButton, so
  // the main window can wire it to the settings dialog.
  split->addWidget(Section(page,
                           Buttons(page, "tbSearchDown",
                                   {{"Remove selected records"},
                                    {"Clear success records"},
                                    {"Download settings", kTagNoMenuItem, kSearchSettingsButton}}),
                           List(page, kDownloadColumns, kDownloadKinds)));
  layout->addWidget(split, 1);
  return page;
}

// The restore page is one download list with its buttons.
QWidget* MakeRestorePage(QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Section(
      page, Buttons(page, "tbRestoreDown", {{"Restore More"}, {"Remove selected records"}, {"Clear success records"}}),
      List(page, kDownloadColumns, kDownloadKinds)));
  return page;
}

// The shared paths list sits on top, and the share computers and share downloads lists sit side by
// side below it. The shared paths list shows the drop hint while it is empty.
QWidget* MakeFileSharingPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  auto* split = new QSplitter(Qt::Vertical, page);
  split->addWidget(Section(page, Buttons(page, "tbSharePath", {{"Add"}, {"Remove selected records"}}),
                           List(page, {"Shared Path", "Size"}, {kText, kSize}, MainFormText::kDropHint)));
  auto* lower = new QSplitter(Qt::Horizontal, page);
  lower->addWidget(Section(page, Buttons(page, "tbSharePc", {{"Download Share Files"}}),
                           List(page, {"Computer", "State"}, {kText, kText})));
  lower->addWidget(Section(page, Buttons(page, "tbShareDown", {{"Remove selected records"}, {"Clear success records"}}),
                           List(page, kDownloadColumns, kDownloadKinds)));
  split->addWidget(lower);
  layout->addWidget(split, 1);
  return page;
}

// Puts the Send and Receive tabs on the left and the target computer list with its online filter
// on the right.
TFileTransferPage::TFileTransferPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  auto* split = new QSplitter(Qt::Horizontal, this);
  tabs_ = new QTabWidget(this);
  // sends_ is kept so that SendList can hand this list to drag handling.
  sends_ = List(this, {"File Name", "Destination", "Size", "Percentage", "Status"}, kDownloadKinds);
  tabs_->addTab(
      Section(this, Buttons(this, "tbSend", {{"Send Files"}, {"Remove selected records"}, {"Clear success records"}}),
              sends_),
      "Send");
  tabs_->addTab(Section(this,
                        Buttons(this, "tbReceive",
                                {{"Remove selected records"},
                                 {"Clear success records"},
                                 {"Receive settings", kTagNoMenuItem, kReceiveSettingsButton}}),
                        List(this, {"File Name", "Source", "Size", "Percentage", "Status"}, kDownloadKinds)),
                "Receive");
  split->addWidget(tabs_);

  auto* right = new QWidget(this);
  auto* right_layout = new QVBoxLayout(right);
  right_layout->setContentsMargins(0, 0, 0, 0);
  QToolBar* bar = MakePageToolBar("tbSendTarget", right);
  AddPageButton(bar, "Send Files")->setEnabled(false);
  auto* menu = new QMenu(this);
  // Both menu entries go through SetOnlineOnly, which updates the caption and rebuilds the target
  // rows.
  connect(menu->addAction("Online Computers"), &QAction::triggered, this, [this] { SetOnlineOnly(true); });
  connect(menu->addAction("All Computers"), &QAction::triggered, this, [this] { SetOnlineOnly(false); });
  // A filter of the list: no item in its menu.
  filter_ = AddPageMenuButton(bar, "Online Computers", menu, QToolButton::InstantPopup, kTagNoMenuItem);
  right_layout->addWidget(bar);
  targets_ = List(right, {"Computer", "State"}, {kText, kText}, MainFormText::kDropHint);
  right_layout->addWidget(targets_, 1);
  MirrorOnContextMenu(targets_, bar);
  split->addWidget(right);
  // The tabs get 3 parts of the width and the targets 2, for example 600 and 400 pixels of a
  // 1000-pixel split.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  layout->addWidget(split);
  // This must come after targets_ is created, because SetOnlineOnly rebuilds that list.
  SetOnlineOnly(true);
}

int TFileTransferPage::CurrentTab() const { return tabs_->currentIndex(); }
// Any value other than 1 selects tab 0; for example, 7 or -1 gives the Send tab.
void TFileTransferPage::SetCurrentTab(int tab) { tabs_->setCurrentIndex(tab == 1 ? 1 : 0); }

void TFileTransferPage::SetOnlineOnly(bool online_only) {
  online_only_ = online_only;
  filter_->setText(online_only ? "Online Computers" : "All Computers");
  // Rebuilds the rows by passing the stored peers back through ShowPeers inside a made-up
  // successful reply.
  ShowPeers(nlohmann::json{{"ok", true}, {"peers", last_peers_}});
}

void TFileTransferPage::ShowPeers(const nlohmann::json& reply) {
  if (reply.value("ok", false) != true) return;
  last_peers_ = reply.value("peers", nlohmann::json::array());
  std::vector<TTextRow> rows;
  for (const auto& pc : last_peers_) {
    if (!pc.is_object()) continue;
    const bool online = pc.value("online", false) == true;
    // With online-only set, offline computers are left out of the rows but stay in last_peers_.
    if (online_only_ && !online) continue;
    rows.push_back({QString::fromStdString(pc.value("id", "")),
                    {QString::fromStdString(pc.value("name", "")), online ? "Online" : "Offline"},
                    {}});
  }
  // Rows are set only when RowsModelOf returns a model for the target list.
  if (TRowsTableModel* model = RowsModelOf(targets_)) model->SetRows(std::move(rows));
}

}  // namespace hw
