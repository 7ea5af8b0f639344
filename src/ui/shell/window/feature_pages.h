// Pages 3 to 6 of the main window (file search, restore, file transfer, file
// sharing) with their lists, buttons and hints. Their areas wire them when they
// land; until then the commands stay disabled. Interface thread only.
#pragma once

#include <QWidget>
#include <nlohmann/json.hpp>

class QAction;
class QTabWidget;

namespace hw {

class THintTableView;

// Object names of the settings shortcuts that the window wires.
inline constexpr const char* kSearchSettingsButton = "tbtnSearchDownSettings";
inline constexpr const char* kReceiveSettingsButton = "tbtnReceiveSettings";

QWidget* MakeFileSearchPage(QWidget* parent);
QWidget* MakeRestorePage(QWidget* parent);
QWidget* MakeFileSharingPage(QWidget* parent);

class TFileTransferPage : public QWidget {
  Q_OBJECT
 public:
  explicit TFileTransferPage(QWidget* parent = nullptr);
  QTabWidget* Tabs() const { return tabs_; }
  int CurrentTab() const;
  void SetCurrentTab(int tab);
  bool OnlineOnly() const { return online_only_; }
  void SetOnlineOnly(bool online_only);
  // The target computers from a "peers" reply, filtered by the online-only choice.
  void ShowPeers(const nlohmann::json& reply);
  THintTableView* TargetList() const { return targets_; }
  THintTableView* SendList() const { return sends_; }

 private:
  QTabWidget* tabs_ = nullptr;
  QAction* filter_ = nullptr;
  THintTableView* targets_ = nullptr;
  THintTableView* sends_ = nullptr;
  bool online_only_ = true;
  nlohmann::json last_peers_ = nlohmann::json::array();
};

}  // namespace hw
