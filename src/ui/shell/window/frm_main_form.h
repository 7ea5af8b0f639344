// TfrmMainForm: the main window. Seven pages chosen from the tool bar, the
// status bar, the notification-area icon with Restore and Exit, the help
// menu, the saved layout of section "frmMainForm", close-to-tray, the Exit
// command with its confirmation, and drop routing from the file manager. It
// reads the program only through control requests run on its request worker,
// so the interface thread never waits on the core. Interface thread only.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/shell/logic/drop_routing.h"
#include "ui/shell/logic/main_form_layout.h"
#include "ui/shell/logic/main_form_pages.h"
#include "ui/shell/logic/shell_backend.h"
#include "core/settings/setting_validation.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QStackedWidget;
class QSystemTrayIcon;
class QTimer;
class QToolBar;

namespace hw {

class ShellIcons;
class TBackupPage;
class TCloudStatusPage;
class TFileTransferPage;
class TShellRequestWorker;
class TTransferListDelta;
class TTransferStatusPage;

struct TMainFormOptions {
  // The settings file holding section "frmMainForm"; empty: the layout is not kept.
  std::string SettingsPath;
  // Whether Exit asks first (the "show a dialog before exit" setting).
  std::function<bool()> ConfirmBeforeExit;
  // Yes/no question; true on Yes. Defaults to a message box.
  std::function<bool(const QString& question)> Confirm;
  // A warning to the user. Defaults to a message box.
  std::function<void(const QString& text)> Warn;
  // Opens the settings window on a page, with a field (a settings key such as
  // "seSyncTime") focused when not empty; none: the settings buttons are disabled.
  std::function<void(QWidget* parent, TSettingPage page, const QString& focus_field)> OpenSettings;
  // How often the views ask for fresh data; 0: only on RefreshNow.
  int RefreshMs = 1000;
  // Tests run without a notification area.
  bool UseTray = true;
};

class TfrmMainForm : public QMainWindow {
  Q_OBJECT
 public:
  enum StatusPanel { kNetworkMode = 0, kDownSpeed, kUpSpeed, kSyncTime, kMyStatus, kStatusPanelCount };

  TfrmMainForm(TShellBackend& backend, TMainFormOptions options, QWidget* parent = nullptr);
  ~TfrmMainForm() override;  // writes the layout

  // --- life of the core (IsAppExit: true before the core runs and once exiting) ---
  void SetCoreRunning(bool running);
  bool IsAppExit() const { return is_app_exit_; }
  // Start: shown, or hidden in the notification area (minimised where there is none).
  void ShowAtStart(bool hidden);
  // A second start, a tray click or "Restore": show and raise unless exiting.
  void ShowRequest();
  // The Exit command: confirmation, hide, then ExitConfirmed.
  void ExitCommand();

  // --- pages ---
  void ShowPage(MainPage page);
  MainPage CurrentPage() const;
  void ShowRestoreFilePage();
  QAction* PageAction(MainPage page) const;
  QAction* RestoreAction() const { return restore_action_; }
  TBackupPage* BackupPage() const { return backup_page_; }
  TCloudStatusPage* CloudStatusPage() const { return cloud_page_; }
  TFileTransferPage* FileTransferPage() const { return transfer_page_; }
  TTransferStatusPage* TransferStatusPage() const { return transfer_status_page_; }
  ShellIcons& Icons() const { return *icons_; }
  // The "Settings" drop-down.
  QMenu* SettingsMenu() const { return settings_menu_; }
  // The network menu, once the settings exist: "Local Network" and the
  // "Remote Network" menu join the Settings drop-down and the backup page.
  void SetNetworkMenu(QAction* local_network, QMenu* remote_network);
  QToolBar* MainToolBar() const { return tool_bar_; }

  QString StatusPanelText(int panel) const;
  void SetStatusPanelText(int panel, const QString& text);

  TMainFormLayout CurrentLayout() const;
  void SaveLayout() const;

  // --- drops ---
  // Routes dropped paths by the page shown and the last drag.
  void DropPaths(const std::vector<std::string>& paths);
  const TMainFormDragState& DragState() const { return drag_; }

  // Asks for fresh data now; `done` runs on this thread once it is shown.
  void RefreshNow(std::function<void()> done = {});
  bool HasTray() const { return tray_ != nullptr; }

 signals:
  // The user confirmed Exit (or Exit ran without a question): the host ends the program.
  void ExitConfirmed();
  // The window closed for good (only while IsAppExit: before the core runs, or at exit).
  void Closed();
  // A drop was routed (type word, path count).
  void DropRouted(const QString& type, int paths);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildToolBar();
  void BuildPages();
  void BuildStatusBar();
  void BuildTray();
  void ApplyLayout(const TMainFormLayout& layout);
  void WireBackupPage();
  void AddNetworkBackupPaths(const std::vector<std::string>& paths);
  void ShowSnapshot(nlohmann::json& replies);
  void AskFolder(const QString& path);
  void Request(const char* command, nlohmann::json args = nlohmann::json::object(),
               std::function<void(const nlohmann::json&)> done = {});
  bool Confirm(const QString& question);
  void Warn(const QString& text);

  void OpenSettings(TSettingPage page, const QString& focus_field = {});
  void WireTransferPages();

  TMainFormOptions options_;
  std::unique_ptr<ShellIcons> icons_;  // the one icon source of every view
  // Used on the worker thread only; outlives the worker.
  std::unique_ptr<TTransferListDelta> transfer_delta_;
  std::unique_ptr<TShellRequestWorker> worker_;
  bool is_app_exit_ = true;
  bool refresh_in_flight_ = false;
  // A long transfer list is asked for less often, in step with what it costs.
  std::chrono::steady_clock::time_point transfers_due_{};
  TRestoreButtonMode restore_mode_;
  TMainFormDragState drag_;
  std::string save_as_path_;

  QToolBar* tool_bar_ = nullptr;
  QActionGroup* page_group_ = nullptr;
  std::array<QAction*, kMainPageCount> page_actions_{};
  QAction* restore_action_ = nullptr;
  QMenu* settings_menu_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  TBackupPage* backup_page_ = nullptr;
  TCloudStatusPage* cloud_page_ = nullptr;
  TTransferStatusPage* transfer_status_page_ = nullptr;
  TFileTransferPage* transfer_page_ = nullptr;
  std::array<QLabel*, kStatusPanelCount> panels_{};
  QSystemTrayIcon* tray_ = nullptr;
  QTimer* refresh_timer_ = nullptr;
  QString shown_folder_;
};

}  // namespace hw
