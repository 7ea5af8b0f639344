// RemoteNetworkSettingUtil: keeps the selections of the account and address
// records consistent: at most one entry of the two lists is selected.
// Thread-safe.
#pragma once

#include <string>

namespace hw {

namespace RemoteNetworkSettingUtil {

// Clears the selections of both lists.
void SetLanSelected();
// Selects the account and clears the address selection.
void SetStandardSelected(const std::string& account_name);
// Selects the address and clears the account selection.
void SetAdvanceSelected(const std::string& domain, const std::string& port);

}  // namespace RemoteNetworkSettingUtil

}  // namespace hw
