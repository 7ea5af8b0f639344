// TNetworkMenu: fills the main window's "Remote Network" menu (group accounts,
// direct addresses, "Join a Group (Recommended)", "Connect to a Computer",
// "Settings") and owns the checkable "Local Network" action for the tool bar.
// Choosing an entry switches the network mode through TfrmSetting; choosing the
// mode already in use asks "Are you sure to restart network?" first. The menu
// is rebuilt from the records each time it opens, and on Refresh. Interface
// thread only.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "core/settings/frm_setting.h"

namespace hw {

struct TNetworkMenuCommands {
  std::function<void()> JoinGroup;        // the join-a-group window
  std::function<void()> ConnectComputer;  // the connect window
  std::function<void()> OpenSettings;     // the settings window on its network page
};

// Asks a yes/no question; true on Yes. Replaceable for tests.
using TConfirm = std::function<bool(const QString& question)>;
TConfirm MessageBoxConfirm(QWidget* parent);

class TNetworkMenu : public QObject {
  Q_OBJECT
 public:
  TNetworkMenu(TfrmSetting& settings, QMenu* menu, TNetworkMenuCommands commands, TConfirm confirm,
               QObject* parent = nullptr);

  QAction* LocalNetworkAction() const { return local_action_; }
  QMenu* Menu() const { return menu_; }

  // Rebuilds the entries and check marks from the records and the mode in use
  // (call after an apply; the SettingsSideEffects menu hooks may call it too).
  void Refresh();

  // The menu's choices; false when nothing changed (unknown entry, or No).
  bool ChooseLan();
  bool ChooseAccount(const std::string& name);
  bool ChooseInternet(const std::string& domain, const std::string& port);

 signals:
  void NetworkChosen();

 private:
  TfrmSetting& settings_;
  QMenu* menu_;
  TNetworkMenuCommands commands_;
  TConfirm confirm_;
  QAction* local_action_;
};

}  // namespace hw
