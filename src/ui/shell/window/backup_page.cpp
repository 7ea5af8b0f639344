/*
 * Builds the backup page's two tabs from tool bars, sortable table views over TRowsTableModel, a
 * status label and a progress bar, then fills them from JSON control replies. ShowBackupList,
 * ShowPeers and ShowFolder each replace one model's rows only when the reply has "ok" true.
 * ShowBackupList also keeps the item paths and updates the board, the progress bar, the sync
 * button and the Back Up Now state. Clicks become signals that carry the selected item paths.
 * UpdateCommands recomputes the enabled item buttons from the selection and the item list after
 * every list or selection change.
 */
#include "ui/shell/window/backup_page.h"

#include <QAction>
#include <QCursor>
#include <QPointer>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/shell/logic/main_form_texts.h"
#include "ui/shell/view/shell_icons.h"
#include "ui/shell/window/hint_table_view.h"
#include "ui/shell/window/page_tool_bar.h"
#include "ui/shell/window/rows_table_model.h"
#include "ui/shell/window/sorted_table.h"

namespace hw {

namespace {

using nlohmann::json;

// Reads a string or integer field as text; a missing key or any other JSON type gives an empty
// string, so callers need no type checks.
QString Text(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  if (it->is_number_integer()) return QString::number(it->get<long long>());
  return {};
}

// Each view is parented to its tab and shows the model through ShowSortedRows, with one column
// kind per column.
THintTableView* MakeView(TRowsTableModel* model, QWidget* parent, const std::vector<TColumnKind>& kinds,
                         const QString& hint = {}) {
  auto* view = new THintTableView(parent);
  ShowSortedRows(view, model, kinds);
  view->SetEmptyHint(hint);
  return view;
}

// Stacks a tool bar over its list with no margins; the stretch of 1 gives the list all the extra
// height.
QWidget* Column(QToolBar* bar, QWidget* list) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar);
  layout->addWidget(list, 1);
  return box;
}

constexpr TColumnKind kText = TColumnKind::Text;
constexpr TColumnKind kSize = TColumnKind::Size;
constexpr TColumnKind kInteger = TColumnKind::Integer;

}  // namespace

// UpdateCommands runs only after both tabs exist, because it reads the item view and the actions
// that MakeNetworkTab creates.
TBackupPage::TBackupPage(ShellIcons& icons, QWidget* parent) : QWidget(parent), icons_(icons) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  tabs_ = new QTabWidget(this);
  tabs_->addTab(MakeNetworkTab(), MainFormText::kBackupNetworkTab);
  tabs_->addTab(MakeLocalTab(), MainFormText::kBackupLocalTab);
  // A tab's tool tip shows only while the mouse is over the tab itself.
  tabs_->setTabToolTip(0, MainFormText::kBackupNetworkHint);
  tabs_->setTabToolTip(1, MainFormText::kBackupLocalHint);
  layout->addWidget(tabs_);
  UpdateCommands();
}

int TBackupPage::CurrentTab() const { return tabs_->currentIndex(); }
// Any value other than 1 selects the network tab, so -1 or 5 both give tab 0.
void TBackupPage::SetCurrentTab(int tab) { tabs_->setCurrentIndex(tab == 1 ? 1 : 0); }

QWidget* TBackupPage::MakeNetworkTab() {
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);

  item_bar_ = MakePageToolBar("tbBackupItem", tab);
  back_up_now_ = AddPageButton(item_bar_, "Back Up Now");
  auto* add_menu = new QMenu(tab);
  connect(add_menu->addAction("Add Files"), &QAction::triggered, this, &TBackupPage::AddFilesClicked);
  connect(add_menu->addAction("Add Folder"), &QAction::triggered, this, &TBackupPage::AddFolderClicked);
  QAction* add = AddPageMenuButton(item_bar_, "Add", add_menu, QToolButton::MenuButtonPopup);
  // A click on the main part of the split Add button adds a folder; its arrow opens the menu with
  // both choices.
  connect(add, &QAction::triggered, this, &TBackupPage::AddFolderClicked);
  auto* remove_menu = new QMenu(tab);
  connect(remove_menu->addAction("Remove All"), &QAction::triggered, this, &TBackupPage::RemoveAllClicked);
  remove_ = AddPageMenuButton(item_bar_, "Remove", remove_menu, QToolButton::MenuButtonPopup);
  // Remove sends every selected path, while Explorer sends only the current item, and only when
  // that item is selected.
  connect(remove_, &QAction::triggered, this, [this] { emit RemoveClicked(SelectedItems()); });
  explorer_ = AddPageButton(item_bar_, "Explorer");
  connect(explorer_, &QAction::triggered, this, [this] { emit ExplorerClicked(SelectedItem()); });
  properties_ = AddPageButton(item_bar_, "Properties");
  item_bar_->addSeparator();
  // A shortcut to a setting, not a command on the items.
  sync_button_ = AddPageButton(item_bar_, "60 Mins", kTagNoMenuItem);
  connect(sync_button_, &QAction::triggered, this, &TBackupPage::SyncButtonClicked);
  // Back Up Now disables itself at once. Only a later ShowBackupList whose reply has
  // back_up_now.enabled true turns it on again.
  connect(back_up_now_, &QAction::triggered, this, [this] {
    back_up_now_->setEnabled(false);
    emit BackUpNowClicked();
  });
  layout->addWidget(item_bar_);

  board_ = new QLabel(tab);
  board_->setTextFormat(Qt::PlainText);  // paths from disk and peers, never markup
  board_->hide();
  progress_ = new QProgressBar(tab);
  progress_->setRange(0, 100);
  progress_->hide();
  layout->addWidget(board_);
  layout->addWidget(progress_);

  // The page owns the models and the tab owns the views; the model's headers give the column count
  // that each kinds list below follows.
  items_ = new TRowsTableModel({"Item Path", "Size", "Files", "Copies", "Status"}, this);
  files_ = new TRowsTableModel({"Name", "Size", "Date", "Copies", "Status"}, this);
  network_ = new TRowsTableModel({"Computer", "State", "Up", "Down"}, this);
  item_view_ = MakeView(items_, tab, {kText, kSize, kInteger, kInteger, kText}, MainFormText::kDropHint);
  // Only the first column gets a fixed starting width: 260 for the path and name lists, 160 for
  // the computer names.
  item_view_->horizontalHeader()->resizeSection(0, 260);
  file_view_ = MakeView(files_, tab, {kText, kSize, kText, kText, kText});
  file_view_->horizontalHeader()->resizeSection(0, 260);
  network_view_ = MakeView(network_, tab, {kText, kText, kText, kText});
  network_view_->horizontalHeader()->resizeSection(0, 160);
  MirrorOnContextMenu(item_view_, item_bar_);
  // Every selection change recomputes the buttons. ItemSelected fires only while the current row
  // is itself selected, so clearing the selection emits nothing.
  connect(item_view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    UpdateCommands();
    const QString path = SelectedItem();
    if (!path.isEmpty()) emit ItemSelected(path);
  });

  auto* left = new QSplitter(Qt::Vertical, tab);
  left->addWidget(item_view_);
  left->addWidget(file_view_);
  network_bar_ = MakePageToolBar("tbNetwork", tab);
  // Wired with the network menu once the settings exist.
  local_network_ = AddPageButton(network_bar_, "Local Network");
  remote_network_ = AddPageButton(network_bar_, "Remote Network");
  QAction* connect_now = AddPageButton(network_bar_, "Connect Now");
  // These stay disabled until SetNetworkMenu supplies the local action and the remote menu.
  local_network_->setEnabled(false);
  remote_network_->setEnabled(false);
  connect_now->setEnabled(false);  // no control entry point restarts the network yet
  MirrorOnContextMenu(network_view_, network_bar_);
  auto* split = new QSplitter(Qt::Horizontal, tab);
  split->addWidget(left);
  split->addWidget(Column(network_bar_, network_view_));
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  layout->addWidget(split, 1);
  return tab;
}

// A new local action takes the placeholder's place in the bar, and the placeholder is deleted once
// control returns to the event loop. Passing null or the current action changes nothing.
void TBackupPage::SetNetworkMenu(QAction* local_network, QMenu* remote_network) {
  if (local_network != nullptr && local_network != local_network_) {
    network_bar_->insertAction(local_network_, local_network);
    network_bar_->removeAction(local_network_);
    local_network_->deleteLater();
    local_network_ = local_network;
  }
  if (remote_network != nullptr) {
    // The menu also hangs in the Settings drop-down; taking it as this button's
    // own menu would take it from there, so the button only pops it up.
    QPointer<QMenu> menu(remote_network);
    // The QPointer makes a click after the menu is deleted do nothing.
    connect(remote_network_, &QAction::triggered, this, [this, menu] {
      if (menu == nullptr) return;
      QWidget* button = network_bar_->widgetForAction(remote_network_);
      // The menu drops from the button's bottom-left corner, or from the mouse when the action has
      // no button widget.
      menu->popup(button != nullptr ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
    });
    remote_network_->setEnabled(true);
  }
}

QWidget* TBackupPage::MakeLocalTab() {
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);
  // Local backup wires these buttons and lists when it lands; the layout stands.
  QToolBar* source_bar = MakePageToolBar("tbLocalBackup", tab);
  QToolBar* destination_bar = MakePageToolBar("tbLocalDes", tab);
  for (const char* caption : {"Back Up Now", "Add", "Remove", "Explorer"}) {
    AddPageButton(source_bar, caption)->setEnabled(false);
  }
  for (const char* caption : {"Add", "Remove", "Explorer", "Disable"}) {
    AddPageButton(destination_bar, caption)->setEnabled(false);
  }
  auto* sources = new TRowsTableModel({"Source", "Size", "Files", "Status"}, this);
  // The local lists get empty hints but no data: their models stay empty and the page keeps no
  // pointer to them.
  local_sources_ = MakeView(sources, tab, {kText, kSize, kInteger, kText}, MainFormText::kDropHint);
  auto* destinations = new TRowsTableModel({"Destination", "Available", "Status"}, this);
  local_destinations_ = MakeView(destinations, tab, {kText, kSize, kText}, MainFormText::kDropFolderHint);
  MirrorOnContextMenu(local_sources_, source_bar);
  MirrorOnContextMenu(local_destinations_, destination_bar);
  auto* split = new QSplitter(Qt::Vertical, tab);
  split->addWidget(Column(source_bar, local_sources_));
  split->addWidget(Column(destination_bar, local_destinations_));
  layout->addWidget(split, 1);
  return tab;
}

// Keys come from the selected rows; rows for which RowOf gives null are skipped.
QStringList TBackupPage::SelectedItems() const {
  QStringList paths;
  for (const QModelIndex& index : item_view_->selectionModel()->selectedRows()) {
    if (const TTextRow* row = RowOf(item_view_, index)) paths << row->Key;
  }
  return paths;
}

QString TBackupPage::SelectedItem() const {
  const QModelIndex current = item_view_->currentIndex();
  // A current row that is not selected counts as no selection and gives an empty path.
  if (!current.isValid() || !item_view_->selectionModel()->isRowSelected(current.row(), {})) return {};
  const TTextRow* row = RowOf(item_view_, current);
  return row != nullptr ? row->Key : QString();
}

void TBackupPage::UpdateCommands() {
  // Remove stays enabled without a selection as long as items exist. Explorer needs a selection,
  // and Properties only needs a non-empty list.
  const bool any = item_view_ != nullptr && item_view_->selectionModel()->hasSelection();
  remove_->setEnabled(any || !item_paths_.empty());
  explorer_->setEnabled(any);
  properties_->setEnabled(!item_paths_.empty());
}

void TBackupPage::ShowBackupList(const json& reply) {
  // A reply without "ok" true leaves the list, the paths and every control as they were.
  if (reply.value("ok", false) != true) return;
  std::vector<TTextRow> rows;
  // Rebuilt in reply order; an item without a path still adds an empty entry, so ItemPaths matches
  // the reply's objects one for one.
  item_paths_.clear();
  for (const json& item : reply.value("items", json::array())) {
    if (!item.is_object()) continue;
    const json row = item.value("row", json::object());
    const QString path = Text(item, "path");
    item_paths_.push_back(path.toStdString());
    // Fields of the item's "row" object win: status and size_text from there, else the item's own
    // status and size.
    const QString status = row.contains("status") ? Text(row, "status") : Text(item, "status");
    const QString size = row.contains("size_text") ? Text(row, "size_text") : Text(item, "size");
    const auto icon = row.value("icon", -1LL);
    // A status icon index from 0 to 5 picks the drawn backup status icon, e.g. 4 gives
    // FolderPartcompleted. Any other or missing value (default -1) falls back to the extension
    // icon for "File" items and the folder icon for the rest.
    const QIcon shown = icon >= 0 && icon < kBackupStatusIconCount
                            ? icons_.BackupStatus(static_cast<TBackupStatusIcon>(icon))
                            : (Text(item, "type") == "File" ? icons_.IconByFileExt(path) : icons_.FolderIcon());
    // The path is both the row key that SelectedItems returns and the first column's text.
    rows.push_back({path, {path, size, Text(item, "files"), Text(item, "copies"), status}, shown});
  }
  items_->SetRows(std::move(rows));
  back_up_now_->setEnabled(reply.value("back_up_now", json::object()).value("enabled", false) == true);

  const json board = reply.value("board", json::object());
  const QString board_text = Text(board, "text");
  board_->setText(board_text);
  // The board shows only when the reply asks for it and its text is not empty.
  board_->setVisible(board.value("visible", false) == true && !board_text.isEmpty());
  const json progress = reply.value("progress", json::object());
  progress_->setVisible(progress.value("visible", false) == true);
  // QProgressBar ignores a value outside its 0..100 range, so an out-of-range percent leaves the
  // bar as it was.
  progress_->setValue(static_cast<int>(progress.value("percent", 0LL)));
  progress_->setFormat(Text(progress, "text"));
  const json scheduled = reply.value("scheduled", json::object());
  // An empty caption keeps the button's last caption, but the hint is always replaced, even by an
  // empty one.
  if (!Text(scheduled, "caption").isEmpty()) sync_button_->setText(Text(scheduled, "caption"));
  sync_button_->setToolTip(Text(scheduled, "hint"));
  UpdateCommands();
}

void TBackupPage::ShowPeers(const json& reply) {
  if (reply.value("ok", false) != true) return;
  std::vector<TTextRow> rows;
  for (const json& pc : reply.value("peers", json::array())) {
    if (!pc.is_object()) continue;
    const bool online = pc.value("online", false) == true;
    const bool master = pc.value("master", false) == true;
    // Master takes precedence over online: a master peer shows as Master whatever its online flag
    // says.
    const QString state = master ? "Master" : online ? "Online" : "Offline";
    // Peers are keyed by id and shown by name, with the Up and Down columns empty and no icon.
    rows.push_back({Text(pc, "id"), {Text(pc, "name"), state, {}, {}}, {}});
  }
  network_->SetRows(std::move(rows));
}

void TBackupPage::ShowFolder(const json& reply) {
  // Only folder replies are shown; a failure or any other kind leaves the file list as it is.
  if (reply.value("ok", false) != true || reply.value("kind", "") != "folder") return;
  std::vector<TTextRow> rows;
  const json list = reply.value("rows", json::array());
  rows.reserve(list.size());
  for (const json& r : list) {
    if (!r.is_object()) continue;
    const QString path = Text(r, "path");
    // The name is the text after the last '/', e.g. "docs/a/b.txt" gives "b.txt"; a path without
    // '/' is its own name.
    const QString name = path.section('/', -1);
    // The extension lookup needs only the name, so no disk access is made for files listed from
    // peers or the core.
    const QIcon icon = r.value("folder", false) == true ? icons_.FolderIcon() : icons_.IconByFileExt(name);
    rows.push_back(
        {path, {name, Text(r, "size_text"), Text(r, "date"), Text(r, "copies"), Text(r, "status")}, icon});
  }
  files_->SetRows(std::move(rows));
}

}  // namespace hw
