/*
 * The main window of the shell. It holds seven pages in a stack, switched by toolbar actions, plus
 * status bar panels and an optional tray icon. Every backend command is sent through
 * TShellRequestWorker as a {"command","args"} object, and its reply comes back in a callback.
 * RefreshNow posts status, peers and backup_list requests, and adds transfers when the transfer
 * status page is shown. ShowSnapshot hands each reply to its page. A close only hides or minimizes
 * the window, unless ExitCommand or SetCoreRunning(false) has set is_app_exit_. Dropped files are
 * routed by ChooseDropType.
 */
#include "ui/shell/window/frm_main_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "ui/shell/logic/main_form_texts.h"
#include "ui/shell/view/shell_icons.h"
#include "ui/shell/window/app_icon.h"
#include "ui/shell/window/backup_page.h"
#include "ui/shell/window/cloud_status_page.h"
#include "ui/shell/window/dropped_paths.h"
#include "ui/shell/window/feature_pages.h"
#include "ui/shell/window/hint_table_view.h"
#include "ui/shell/window/shell_request_worker.h"
#include "ui/shell/window/transfer_list_delta.h"
#include "ui/shell/window/transfer_status_page.h"

namespace hw {

namespace {

using nlohmann::json;
namespace T = MainFormText;

// A request is {"command": command, "args": args}, with args defaulting to an empty object.
json MakeRequest(const char* command, json args = json::object()) {
  return json{{"command", command}, {"args", std::move(args)}};
}

// Gives a generic message when the reply has no "error" field.
QString ErrorOf(const json& reply) {
  return QString::fromStdString(reply.value("error", std::string("The request failed")));
}

}  // namespace

// The order matters. The pages must exist before the toolbar and the wiring use them, and
// ApplyLayout needs both the pages and the page actions. The timer starts last, and only when
// RefreshMs is positive, so a value of 0 means no periodic refresh.
TfrmMainForm::TfrmMainForm(TShellBackend& backend, TMainFormOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)),
      icons_(std::make_unique<ShellIcons>()),
      transfer_delta_(std::make_unique<TTransferListDelta>()) {
  worker_ = std::make_unique<TShellRequestWorker>(backend, this);
  setWindowTitle(T::kAppName);
  setWindowIcon(HoardwellAppIcon());
  setAcceptDrops(true);
  resize(1100, 680);
  BuildPages();
  BuildToolBar();
  BuildStatusBar();
  if (options_.UseTray) BuildTray();
  WireBackupPage();
  WireTransferPages();
  // With no settings path, the default layout is used and nothing is saved later.
  ApplyLayout(options_.SettingsPath.empty() ? TMainFormLayout{} : LoadMainFormLayout(options_.SettingsPath));
  refresh_timer_ = new QTimer(this);
  connect(refresh_timer_, &QTimer::timeout, this, [this] { RefreshNow(); });
  if (options_.RefreshMs > 0) refresh_timer_->start(options_.RefreshMs);
}

// The timer stops first so no new refresh is posted, then the worker stops. The layout is saved
// while the child pages still exist for CurrentLayout to read.
TfrmMainForm::~TfrmMainForm() {
  refresh_timer_->stop();
  worker_->Stop();
  SaveLayout();
}

// --- building ---

void TfrmMainForm::BuildPages() {
  pages_ = new QStackedWidget(this);
  backup_page_ = new TBackupPage(*icons_, pages_);
  cloud_page_ = new TCloudStatusPage(pages_);
  transfer_status_page_ = new TTransferStatusPage(*icons_, pages_);
  transfer_page_ = new TFileTransferPage(pages_);
  // ShowPage uses static_cast<int>(page) as the stack index, so this add order must follow the
  // MainPage values.
  pages_->addWidget(backup_page_);                       // 0
  pages_->addWidget(cloud_page_);                        // 1
  pages_->addWidget(transfer_status_page_);              // 2
  pages_->addWidget(MakeFileSearchPage(pages_));         // 3
  pages_->addWidget(MakeRestorePage(pages_));            // 4
  pages_->addWidget(transfer_page_);                     // 5
  pages_->addWidget(MakeFileSharingPage(pages_));        // 6
  setCentralWidget(pages_);
  // Changing the cloud filter also asks the backend for a fresh snapshot.
  connect(cloud_page_, &TCloudStatusPage::ShowTypeChanged, this, [this] { RefreshNow(); });
}

void TfrmMainForm::BuildToolBar() {
  tool_bar_ = addToolBar("Main");
  tool_bar_->setObjectName("tbMain");
  tool_bar_->setMovable(false);
  tool_bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  page_group_ = new QActionGroup(this);
  page_group_->setExclusive(true);

  // Each page action is checkable, belongs to the exclusive group, stores its page number, and is
  // recorded in page_actions_ at that index.
  auto add_page = [this](MainPage page, const char* caption) {
    QAction* action = tool_bar_->addAction(caption);
    action->setCheckable(true);
    action->setData(static_cast<int>(page));
    page_group_->addAction(action);
    page_actions_[static_cast<std::size_t>(page)] = action;
    connect(action, &QAction::triggered, this, [this, page] { ShowPage(page); });
    return action;
  };

  QAction* backup = add_page(MainPage::Backup, T::kBackup);
  // "Restore" opens the restore dialog until the restore page has been shown once.
  restore_action_ = tool_bar_->addAction(T::kRestore);
  restore_action_->setCheckable(true);
  restore_action_->setData(static_cast<int>(MainPage::Restore));
  page_actions_[static_cast<std::size_t>(MainPage::Restore)] = restore_action_;
  connect(restore_action_, &QAction::triggered, this, [this] {
    if (restore_mode_.IsPageButton()) {
      ShowPage(MainPage::Restore);
      return;
    }
    restore_action_->setChecked(false);
    // The restore dialog comes with the restore area.
  });
  add_page(MainPage::FileSearch, T::kFileSearch);
  add_page(MainPage::FileTransfer, T::kFileTransfer);
  add_page(MainPage::FileSharing, T::kFileSharing);
  tool_bar_->addSeparator();
  add_page(MainPage::CloudStatus, T::kCloudStatus);
  add_page(MainPage::TransferStatus, T::kTransferStatus);
  tool_bar_->addSeparator();

  // A right click on "Backup" shows the file transfer page.
  if (auto* backup_button = qobject_cast<QToolButton*>(tool_bar_->widgetForAction(backup))) {
    backup_button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(backup_button, &QWidget::customContextMenuRequested, this, [this] { ShowPage(MainPage::FileTransfer); });
  }

  QAction* settings = tool_bar_->addAction(T::kSettings);
  settings_menu_ = new QMenu(this);
  QAction* settings_item = settings_menu_->addAction(T::kSettings);
  settings->setMenu(settings_menu_);
  // Without an OpenSettings callback the button is disabled, though its menu is still attached.
  if (options_.OpenSettings) {
    auto open = [this] { OpenSettings(TSettingPage::Computer); };
    connect(settings, &QAction::triggered, this, open);
    connect(settings_item, &QAction::triggered, this, open);
  } else {
    settings->setEnabled(false);
  }
  if (auto* button = qobject_cast<QToolButton*>(tool_bar_->widgetForAction(settings))) {
    // With MenuButtonPopup, a click runs the action and the arrow opens the menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }

  QAction* help = tool_bar_->addAction(T::kHelp);
  auto* help_menu = new QMenu(this);
  // The web addresses of these are installation settings; none is set yet.
  for (const char* caption : {T::kCheckForUpdates, T::kOnlineManual, T::kContactUs, T::kHomePage}) {
    // These entries stay visible but disabled.
    help_menu->addAction(caption)->setEnabled(false);
  }
  connect(help_menu->addAction(T::kAbout), &QAction::triggered, this, [this] {
    QMessageBox::about(this, T::kAbout,
                       QString("Hoardwell %1\nBack up and exchange files among the computers of a group.")
                           .arg(QApplication::applicationVersion()));
  });
  help_menu->addAction(T::kLog)->setEnabled(false);
  help->setMenu(help_menu);
  if (auto* button = qobject_cast<QToolButton*>(tool_bar_->widgetForAction(help))) {
    button->setPopupMode(QToolButton::InstantPopup);
  }

  QAction* exit = tool_bar_->addAction(T::kExit);
  connect(exit, &QAction::triggered, this, &TfrmMainForm::ExitCommand);
}

void TfrmMainForm::BuildStatusBar() {
  // Each panel has one start text and one minimum width, in panel order. More initializers than
  // kStatusPanelCount would not compile.
  const std::array<const char*, kStatusPanelCount> start = {T::kModeLan, T::kZeroSpeed, T::kZeroSpeed,
                                                            T::kNoSyncTime, T::kNotConnected};
  const std::array<int, kStatusPanelCount> widths = {150, 110, 110, 110, 180};
  for (int i = 0; i < kStatusPanelCount; ++i) {
    auto* label = new QLabel(start[static_cast<std::size_t>(i)], this);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(widths[static_cast<std::size_t>(i)]);
    label->setFrameShape(QFrame::StyledPanel);
    panels_[static_cast<std::size_t>(i)] = label;
    // Only the kMyStatus panel stretches, so it takes up any extra status bar width.
    statusBar()->addWidget(label, i == kMyStatus ? 1 : 0);
  }
}

void TfrmMainForm::BuildTray() {
  // Without a system tray, tray_ stays null. ShowAtStart and closeEvent then minimize the window
  // instead of hiding it.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  tray_ = new QSystemTrayIcon(HoardwellAppIcon(), this);
  tray_->setToolTip(T::kTrayHint);
  auto* menu = new QMenu(this);
  connect(menu->addAction(T::kTrayRestore), &QAction::triggered, this, &TfrmMainForm::ShowRequest);
  connect(menu->addAction(T::kTrayExit), &QAction::triggered, this, &TfrmMainForm::ExitCommand);
  tray_->setContextMenu(menu);
  // A single click or a double click on the icon brings the window back.
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) ShowRequest();
  });
  tray_->show();
}

// --- layout ---

void TfrmMainForm::ApplyLayout(const TMainFormLayout& layout) {
  // The restore page goes through ShowRestoreFilePage, because ShowPage refuses Restore until the
  // restore mode has switched to the page button.
  save_as_path_ = layout.SaveAsPath;
  backup_page_->SetCurrentTab(layout.BackupTab);
  transfer_page_->SetCurrentTab(layout.FileTransferTab);
  transfer_page_->SetOnlineOnly(layout.SendOnlineOnly);
  cloud_page_->SetShowType(QString::fromStdString(layout.CloudShowType));
  if (layout.Page == MainPage::Restore) {
    ShowRestoreFilePage();
  } else {
    ShowPage(layout.Page);
  }
}

TMainFormLayout TfrmMainForm::CurrentLayout() const {
  TMainFormLayout layout;
  layout.SaveAsPath = save_as_path_;
  layout.Page = CurrentPage();
  layout.BackupTab = backup_page_->CurrentTab();
  layout.FileTransferTab = transfer_page_->CurrentTab();
  layout.SendOnlineOnly = transfer_page_->OnlineOnly();
  layout.CloudShowType = cloud_page_->ShowType().toStdString();
  return layout;
}

void TfrmMainForm::SaveLayout() const {
  if (!options_.SettingsPath.empty()) SaveMainFormLayout(options_.SettingsPath, CurrentLayout());
}

// --- pages ---

void TfrmMainForm::ShowPage(MainPage page) {
  if (page == MainPage::Restore && !restore_mode_.IsPageButton()) return;
  // changed is read before the index moves. A refresh is only needed on an actual switch to the
  // transfer status page.
  const bool changed = pages_->currentIndex() != static_cast<int>(page);
  pages_->setCurrentIndex(static_cast<int>(page));
  if (QAction* action = PageAction(page)) action->setChecked(true);
  // The transfer list is asked for only while its page shows.
  if (changed && page == MainPage::TransferStatus && !is_app_exit_) RefreshNow();
}

// The page comes from the stack's current index through ToMainPage.
MainPage TfrmMainForm::CurrentPage() const { return ToMainPage(pages_->currentIndex()); }

// The first call switches restore mode and adds the action to the exclusive group. Later calls
// only show the page.
void TfrmMainForm::ShowRestoreFilePage() {
  if (!restore_mode_.IsPageButton()) {
    restore_mode_.RestorePageShown();
    page_group_->addAction(restore_action_);
  }
  ShowPage(MainPage::Restore);
}

QAction* TfrmMainForm::PageAction(MainPage page) const { return page_actions_[static_cast<std::size_t>(page)]; }

QString TfrmMainForm::StatusPanelText(int panel) const {
  // An out-of-range panel gives an empty string. The setter below likewise ignores one.
  return panel >= 0 && panel < kStatusPanelCount ? panels_[static_cast<std::size_t>(panel)]->text() : QString();
}

void TfrmMainForm::SetStatusPanelText(int panel, const QString& text) {
  if (panel >= 0 && panel < kStatusPanelCount) panels_[static_cast<std::size_t>(panel)]->setText(text);
}

// --- life ---

void TfrmMainForm::SetCoreRunning(bool running) {
  // Stopping the core sets is_app_exit_, which blocks ShowRequest and ExitCommand, stops
  // page-change refreshes, and lets closeEvent accept.
  is_app_exit_ = !running;
  if (running) RefreshNow();
}

// When started hidden with a tray icon, the window stays hidden until the tray brings it back.
void TfrmMainForm::ShowAtStart(bool hidden) {
  if (!hidden) {
    show();
  } else if (tray_ == nullptr) {
    // Without a notification area a hidden window could never be reached again.
    showMinimized();
  }
}

void TfrmMainForm::ShowRequest() {
  if (is_app_exit_) return;
  // showNormal comes first, so a minimized window is restored rather than only shown.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void TfrmMainForm::ExitCommand() {
  if (is_app_exit_) return;
  // The question is asked only when a ConfirmBeforeExit callback exists and returns true.
  // Answering no cancels the exit.
  if (options_.ConfirmBeforeExit && options_.ConfirmBeforeExit() && !Confirm(T::kConfirmExit)) return;
  hide();
  // With is_app_exit_ set, a later close is accepted, and repeated exit commands are ignored.
  is_app_exit_ = true;
  emit ExitConfirmed();
}

void TfrmMainForm::closeEvent(QCloseEvent* event) {
  if (is_app_exit_) {
    event->accept();
    emit Closed();
    return;
  }
  // An ordinary close is refused. The window hides to the tray, or minimizes when there is no
  // tray.
  event->ignore();
  if (tray_ != nullptr) {
    hide();
  } else {
    showMinimized();
  }
}

bool TfrmMainForm::Confirm(const QString& question) {
  // A Confirm callback, when set, replaces the message box.
  if (options_.Confirm) return options_.Confirm(question);
  return QMessageBox::question(this, T::kAppName, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TfrmMainForm::Warn(const QString& text) {
  if (options_.Warn) {
    options_.Warn(text);
    return;
  }
  // The box opens without blocking, shows the text as plain text, and deletes itself when closed.
  auto* box = new QMessageBox(QMessageBox::Warning, T::kAppName, text, QMessageBox::Ok, this);
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

// --- data ---

void TfrmMainForm::Request(const char* command, json args, std::function<void(const json&)> done) {
  worker_->Post(MakeRequest(command, std::move(args)), std::move(done));
}

void TfrmMainForm::RefreshNow(std::function<void()> done) {
  // While a refresh is in flight, timer calls without done are dropped. A call with done always
  // posts a new batch.
  if (refresh_in_flight_ && !done) return;
  refresh_in_flight_ = true;
  std::vector<json> requests{MakeRequest("status"), MakeRequest("peers"), MakeRequest("backup_list")};
  const auto started = std::chrono::steady_clock::now();
  // Transfers are requested only on the transfer status page, once transfers_due_ has passed or
  // when done is given. After a batch that took 300 ms, the next one is not due until 600 ms after
  // its replies arrived.
  const bool with_transfers = CurrentPage() == MainPage::TransferStatus && (started >= transfers_due_ || done);
  if (with_transfers) requests.push_back(MakeRequest("transfers"));
  TTransferListDelta* delta = transfer_delta_.get();
  // The fourth callback captures only the delta object. It replaces the transfers reply with
  // delta->Make of it.
  worker_->PostBatch(
      std::move(requests),
      [this, done = std::move(done), started, with_transfers](json& replies) {
        refresh_in_flight_ = false;
        if (with_transfers) {
          const auto now = std::chrono::steady_clock::now();
          transfers_due_ = now + 2 * (now - started);
        }
        ShowSnapshot(replies);
        if (done) done();
      },
      false,
      [delta](json& replies) {
        // Index 3 is the transfers reply, because that request was pushed fourth.
        if (replies.size() > 3) replies[3] = delta->Make(replies[3]);
      });
}

void TfrmMainForm::ShowSnapshot(json& replies) {
  // A reply set that is not an array, or has fewer than three entries, changes nothing.
  if (!replies.is_array() || replies.size() < 3) return;
  const json& status = replies[0];
  if (status.value("ok", false) == true) {
    // The network mode panel is set on every successful status. The status text and speed panels
    // change only for non-empty strings, so an empty value keeps the old text.
    SetStatusPanelText(kNetworkMode, QString::fromStdString(T::getNetworkModeText(status.value("network_mode", ""))));
    auto bar = status.find("status_bar");
    if (bar != status.end() && bar->is_string() && !bar->get<std::string>().empty()) {
      SetStatusPanelText(kMyStatus, QString::fromStdString(bar->get<std::string>()));
    }
    for (const auto& [key, panel] : {std::pair{"down_speed", kDownSpeed}, std::pair{"up_speed", kUpSpeed}}) {
      auto speed = status.find(key);
      if (speed != status.end() && speed->is_string() && !speed->get<std::string>().empty()) {
        SetStatusPanelText(panel, QString::fromStdString(speed->get<std::string>()));
      }
    }
  }
  // The same peers reply goes to all three pages, and each page checks "ok" itself.
  backup_page_->ShowPeers(replies[1]);
  cloud_page_->ShowPeers(replies[1]);
  transfer_page_->ShowPeers(replies[1]);
  const json& backup = replies[2];
  backup_page_->ShowBackupList(backup);
  if (backup.value("ok", false) == true) {
    const json scheduled = backup.value("scheduled", json::object());
    const std::string remaining = scheduled.value("remaining", std::string());
    if (!remaining.empty()) SetStatusPanelText(kSyncTime, QString::fromStdString(remaining));
  }
  // The transfers reply is moved because nothing reads it after this.
  if (replies.size() > 3) transfer_status_page_->ShowTransfers(std::move(replies[3]));
}

void TfrmMainForm::AskFolder(const QString& path) {
  // shown_folder_ holds the latest path asked for. If A and then B are selected and A's reply
  // comes back after that, A's reply is dropped.
  shown_folder_ = path;
  Request("backup_show", {{"path", path.toStdString()}}, [this, path](const json& reply) {
    if (path == shown_folder_) backup_page_->ShowFolder(reply);
  });
}

// --- backup page ---

void TfrmMainForm::WireBackupPage() {
  connect(backup_page_, &TBackupPage::BackUpNowClicked, this,
          [this] { Request("backup_now", json::object(), [this](const json&) { RefreshNow(); }); });
  connect(backup_page_, &TBackupPage::AddFolderClicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, T::kSelectBackupFolder);
    if (!folder.isEmpty()) AddNetworkBackupPaths({folder.toStdString()});
  });
  connect(backup_page_, &TBackupPage::AddFilesClicked, this, [this] {
    std::vector<std::string> paths;
    // A cancelled dialog gives no paths, and AddNetworkBackupPaths then returns at once.
    for (const QString& file : QFileDialog::getOpenFileNames(this, "Add Files")) paths.push_back(file.toStdString());
    AddNetworkBackupPaths(paths);
  });
  connect(backup_page_, &TBackupPage::RemoveClicked, this, [this](const QStringList& paths) {
    if (paths.isEmpty() || !Confirm(T::kConfirmRemoveItem)) return;
    std::vector<json> requests;
    for (const QString& p : paths) requests.push_back(MakeRequest("backup_remove", {{"path", p.toStdString()}}));
    // One backup_remove request goes out per selected path in a single batch, followed by a
    // refresh.
    worker_->PostBatch(std::move(requests), [this](const json&) { RefreshNow(); });
  });
  connect(backup_page_, &TBackupPage::RemoveAllClicked, this, [this] {
    const auto items = backup_page_->ItemPaths();
    if (items.empty() || !Confirm(T::kConfirmRemoveAllItems)) return;
    std::vector<json> requests;
    for (const auto& p : items) requests.push_back(MakeRequest("backup_remove", {{"path", p}}));
    worker_->PostBatch(std::move(requests), [this](const json&) { RefreshNow(); });
  });
  connect(backup_page_, &TBackupPage::ExplorerClicked, this, [](const QString& path) {
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    // For a file, the folder that holds it is opened.
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.isDir() ? path : info.absolutePath()));
  });
  connect(backup_page_, &TBackupPage::ItemSelected, this, &TfrmMainForm::AskFolder);
  connect(backup_page_, &TBackupPage::SyncButtonClicked, this,
          [this] { OpenSettings(TSettingPage::Backup, QStringLiteral("seSyncTime")); });
  // The sync button works only when an OpenSettings callback exists.
  backup_page_->SyncAction()->setEnabled(static_cast<bool>(options_.OpenSettings));
}

void TfrmMainForm::OpenSettings(TSettingPage page, const QString& focus_field) {
  // With no OpenSettings callback this does nothing.
  if (options_.OpenSettings) options_.OpenSettings(this, page, focus_field);
}

void TfrmMainForm::SetNetworkMenu(QAction* local_network, QMenu* remote_network) {
  // The network entries go below a separator. Null arguments are skipped, and the backup page
  // receives the same pair.
  settings_menu_->addSeparator();
  if (local_network != nullptr) settings_menu_->addAction(local_network);
  if (remote_network != nullptr) {
    remote_network->setTitle(T::kRemoteNetwork);
    settings_menu_->addMenu(remote_network);
  }
  backup_page_->SetNetworkMenu(local_network, remote_network);
}

// --- transfer pages ---

void TfrmMainForm::WireTransferPages() {
  // Both settings buttons are found by object name. They are enabled only with an OpenSettings
  // callback, and both open the Receive settings page.
  for (const char* name : {kSearchSettingsButton, kReceiveSettingsButton}) {
    if (auto* action = pages_->findChild<QAction*>(name)) {
      action->setEnabled(static_cast<bool>(options_.OpenSettings));
      connect(action, &QAction::triggered, this, [this] { OpenSettings(TSettingPage::Receive); });
    }
  }
  connect(transfer_status_page_, &TTransferStatusPage::ClearClicked, this, [this](const QString& root) {
    // No callback is given, so the reply is not read.
    Request("transfers_clear", {{"root", root.toStdString()}});
  });
  connect(transfer_status_page_, &TTransferStatusPage::ExplorerClicked, this, [](const QString& path) {
    if (path.isEmpty()) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
  });
}

// PlanBackupAdds checks the new paths against the current items. Each step first removes the items
// it lists and then adds its own path, all in one ordered batch.
void TfrmMainForm::AddNetworkBackupPaths(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  const TBackupAddPlan plan = PlanBackupAdds(backup_page_->ItemPaths(), paths);
  std::vector<json> requests;
  for (const TBackupAddStep& step : plan.Steps) {
    for (const std::string& inner : step.RemoveFirst) requests.push_back(MakeRequest("backup_remove", {{"path", inner}}));
    requests.push_back(MakeRequest("backup_add", {{"path", step.Path}}));
  }
  const QString refusal = plan.Refusal ? QString::fromStdString(*plan.Refusal) : QString();
  // When nothing is to be sent, only the plan's refusal, if there is one, is shown.
  if (requests.empty()) {
    if (!refusal.isEmpty()) Warn(refusal);
    return;
  }
  // The adds run in order and stop at the first one the program refuses.
  worker_->PostBatch(
      std::move(requests),
      [this, refusal](const json& replies) {
        // The first failed reply is shown with its error, and the plan's refusal is then left out.
        for (const json& reply : replies) {
          if (reply.value("ok", false) != true) {
            Warn(ErrorOf(reply));
            RefreshNow();
            return;
          }
        }
        if (!refusal.isEmpty()) Warn(refusal);
        RefreshNow();
      },
      true);
}

// --- drops ---

void TfrmMainForm::dragEnterEvent(QDragEnterEvent* event) {
  // A drag is accepted only when it carries URLs and the current page, backup tab and drag state
  // give a drop type.
  if (event->mimeData()->hasUrls() && ChooseDropType(CurrentPage(), backup_page_->CurrentTab(), drag_) != DropType::None) {
    event->acceptProposedAction();
  }
}

void TfrmMainForm::dragMoveEvent(QDragMoveEvent* event) {
  // drag_ records which areas the drag passes over. Over the target list it also records the
  // position and the time.
  const QPoint at = event->position().toPoint();
  QWidget* under = childAt(at);
  auto within = [under](QWidget* area) { return under != nullptr && area != nullptr && (under == area || area->isAncestorOf(under)); };
  if (within(backup_page_->LocalDestinationList())) drag_.DragOverLocalDestination();
  if (within(transfer_page_->TargetList())) {
    drag_.DragOverSendTarget({at.x(), at.y()}, std::chrono::steady_clock::now());
  } else if (within(transfer_page_->SendList())) {
    drag_.DragOverSendList();
  }
  event->acceptProposedAction();
}

void TfrmMainForm::dropEvent(QDropEvent* event) {
  // Only local file paths are kept. Remote URLs give no paths.
  const std::vector<std::string> paths = LocalPathsFromDrop(event->mimeData());
  event->acceptProposedAction();
  DropPaths(paths);
}

void TfrmMainForm::DropPaths(const std::vector<std::string>& paths) {
  // The drop type is read before ResetAfterDrop clears the drag state it depends on.
  const DropType type = ChooseDropType(CurrentPage(), backup_page_->CurrentTab(), drag_);
  drag_.ResetAfterDrop();
  // An empty drop, or one with no type, returns without emitting DropRouted.
  if (paths.empty() || type == DropType::None) return;
  switch (type) {
    case DropType::BackupFile:
      AddNetworkBackupPaths(paths);
      break;
    case DropType::LocalDesFolder:
    case DropType::LocalBackupFile:
    case DropType::SendFile:
    case DropType::FileTransferDes:
    case DropType::FileShare:
      // Local backup, file send and file share take these once their areas land.
      break;
    case DropType::None:
      break;
  }
  // DropRouted is emitted for every routed type, including those that take no action yet.
  emit DropRouted(QString::fromStdString(getDropTypeStr(type)), static_cast<int>(paths.size()));
}

}  // namespace hw
