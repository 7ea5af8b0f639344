// Page 0 of the main window: the network backup tab (backup items, the file
// status list of the selected item, the network computer list, the progress
// and status board) and the local backup tab (source list and destination
// list, wired by the local backup area). It shows control replies and asks
// for commands by signals; it never calls the core itself. Interface thread only.
#pragma once

#include <QStringList>
#include <QWidget>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class QToolBar;

namespace hw {

class ShellIcons;
class THintTableView;
class TRowsTableModel;

class TBackupPage : public QWidget {
  Q_OBJECT
 public:
  // `icons` outlives the page.
  explicit TBackupPage(ShellIcons& icons, QWidget* parent = nullptr);

  QTabWidget* Tabs() const { return tabs_; }
  int CurrentTab() const;
  void SetCurrentTab(int tab);

  // "backup_list" and "peers" replies, and a "backup_show" reply of a folder.
  void ShowBackupList(const nlohmann::json& reply);
  void ShowPeers(const nlohmann::json& reply);
  void ShowFolder(const nlohmann::json& reply);

  // The item paths as last shown, in order.
  std::vector<std::string> ItemPaths() const { return item_paths_; }
  QString SelectedItem() const;

  THintTableView* LocalSourceList() const { return local_sources_; }
  THintTableView* LocalDestinationList() const { return local_destinations_; }
  TRowsTableModel* ItemModel() const { return items_; }
  TRowsTableModel* FileModel() const { return files_; }
  TRowsTableModel* NetworkModel() const { return network_; }
  THintTableView* ItemView() const { return item_view_; }
  THintTableView* FileView() const { return file_view_; }
  QToolBar* ItemToolBar() const { return item_bar_; }
  QAction* SyncAction() const { return sync_button_; }

  // The network menu, once the settings exist: "Local Network" and the
  // "Remote Network" drop-down take these.
  void SetNetworkMenu(QAction* local_network, QMenu* remote_network);

 signals:
  void BackUpNowClicked();
  void AddFolderClicked();
  void AddFilesClicked();
  void RemoveClicked(const QStringList& paths);
  void RemoveAllClicked();
  void ExplorerClicked(const QString& path);
  void ItemSelected(const QString& path);
  void SyncButtonClicked();

 private:
  QWidget* MakeNetworkTab();
  QWidget* MakeLocalTab();
  QStringList SelectedItems() const;
  void UpdateCommands();

  QTabWidget* tabs_ = nullptr;
  TRowsTableModel* items_ = nullptr;
  TRowsTableModel* files_ = nullptr;
  TRowsTableModel* network_ = nullptr;
  THintTableView* item_view_ = nullptr;
  THintTableView* file_view_ = nullptr;
  THintTableView* network_view_ = nullptr;
  THintTableView* local_sources_ = nullptr;
  THintTableView* local_destinations_ = nullptr;
  ShellIcons& icons_;
  QToolBar* item_bar_ = nullptr;
  QToolBar* network_bar_ = nullptr;
  QAction* back_up_now_ = nullptr;
  QAction* remove_ = nullptr;
  QAction* explorer_ = nullptr;
  QAction* properties_ = nullptr;
  QAction* sync_button_ = nullptr;
  QAction* local_network_ = nullptr;
  QAction* remote_network_ = nullptr;
  QLabel* board_ = nullptr;
  QProgressBar* progress_ = nullptr;
  std::vector<std::string> item_paths_;
};

}  // namespace hw
