// The entries of the main window's remote-network menu: the group accounts,
// a separator, the direct addresses (domain " : " port), a separator and the
// fixed commands; the entry of the mode in use is checked. No Qt; built from
// plain lists so it can be tested without the records. Thread-safe.
#pragma once

#include <string>
#include <vector>

#include "core/settings/network_mode.h"
#include "core/settings/remote_network_setting_info.h"

namespace hw {

inline constexpr const char* kLocalNetworkCaption = "Local Network";
inline constexpr const char* kJoinGroupCaption = "Join a Group (Recommended)";
inline constexpr const char* kConnectComputerCaption = "Connect to a Computer";
inline constexpr const char* kNetworkSettingsCaption = "Settings";

enum class TNetworkMenuEntryKind { Account, Internet, Separator, JoinGroup, ConnectComputer, Settings };

struct TNetworkMenuEntry {
  TNetworkMenuEntryKind Kind = TNetworkMenuEntryKind::Separator;
  std::string Caption;  // shown as plain text
  std::string Name;     // account name, or domain of an address
  std::string Port;     // port of an address
  bool Checked = false;

  bool operator==(const TNetworkMenuEntry&) const = default;
};

std::vector<TNetworkMenuEntry> BuildNetworkMenu(const TRemoteAccountList& accounts,
                                                const TRemoteInternetList& addresses,
                                                const TNetworkModeInfo& mode);

// Whether "Local Network" is the mode in use (its tool-bar button is checked).
bool IsLanMode(const TNetworkModeInfo& mode);

}  // namespace hw
