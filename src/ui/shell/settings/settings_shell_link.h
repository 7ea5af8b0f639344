// Keeps the settings window and the network menu in step: a mode chosen from
// the menu shows in an open window, and an applied window refreshes the menu
// and its "Local Network" check. Interface thread only.
#pragma once

#include "ui/shell/settings/frm_setting_dialog.h"
#include "ui/shell/settings/network_menu.h"

namespace hw {

inline void LinkSettingsWindowAndNetworkMenu(TfrmSettingDialog& dialog, TNetworkMenu& menu) {
  QObject::connect(&menu, &TNetworkMenu::NetworkChosen, &dialog, &TfrmSettingDialog::ShowNetworkSelection);
  QObject::connect(&dialog, &TfrmSettingDialog::SettingsApplied, &menu, &TNetworkMenu::Refresh);
}

}  // namespace hw
