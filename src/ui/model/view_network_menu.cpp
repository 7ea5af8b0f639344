/*
 * Builds the remote-network menu as a flat list: one entry per account, a separator, one per
 * direct address, a separator and three fixed commands. The mode decides the check mark: a
 * standard mode checks the account of the same name, and an advance mode checks the address whose
 * domain and port both match.
 */
#include "ui/model/view_network_menu.h"

#include <variant>

namespace hw {

std::vector<TNetworkMenuEntry> BuildNetworkMenu(const TRemoteAccountList& accounts,
                                                const TRemoteInternetList& addresses,
                                                const TNetworkModeInfo& mode) {
  // At most one of these is non-null; in a LAN mode both are null, so no entry is checked.
  const auto* standard = std::get_if<TStandardNetworkMode>(&mode);
  const auto* advance = std::get_if<TAdvanceNetworkMode>(&mode);
  std::vector<TNetworkMenuEntry> entries;
  for (const auto& account : accounts) {
    TNetworkMenuEntry entry{TNetworkMenuEntryKind::Account, account.AccountName, account.AccountName, "", false};
    entry.Checked = standard != nullptr && standard->AccountName == account.AccountName;
    entries.push_back(std::move(entry));
  }
  entries.push_back({TNetworkMenuEntryKind::Separator, "", "", "", false});
  for (const auto& address : addresses) {
    TNetworkMenuEntry entry{TNetworkMenuEntryKind::Internet, InternetAddressText(address.Domain, address.Port),
                            address.Domain, address.Port, false};
    // The same domain on another port stays unchecked.
    entry.Checked = advance != nullptr && advance->InternetName == address.Domain && advance->Port == address.Port;
    entries.push_back(std::move(entry));
  }
  entries.push_back({TNetworkMenuEntryKind::Separator, "", "", "", false});
  entries.push_back({TNetworkMenuEntryKind::JoinGroup, kJoinGroupCaption, "", "", false});
  entries.push_back({TNetworkMenuEntryKind::ConnectComputer, kConnectComputerCaption, "", "", false});
  entries.push_back({TNetworkMenuEntryKind::Settings, kNetworkSettingsCaption, "", "", false});
  return entries;
}

bool IsLanMode(const TNetworkModeInfo& mode) { return std::holds_alternative<TLanNetworkMode>(mode); }

}  // namespace hw
