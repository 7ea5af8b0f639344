/*
 * Each function sets the selections of both records, clearing the list it does not select in.
 * After any call, only the chosen list can hold a selection. The two records are updated one after
 * the other, each under its own lock.
 */
#include "core/settings/remote_network_setting_util.h"

#include "core/settings/settings_singletons.h"

namespace hw {

namespace RemoteNetworkSettingUtil {

void SetLanSelected() {
  RequireSetting(StandardNetworkSettingInfo).SetSelected("");
  RequireSetting(AdvanceNetworkSettingInfo).SetSelected("", "");
}

void SetStandardSelected(const std::string& account_name) {
  RequireSetting(StandardNetworkSettingInfo).SetSelected(account_name);
  RequireSetting(AdvanceNetworkSettingInfo).SetSelected("", "");
}

void SetAdvanceSelected(const std::string& domain, const std::string& port) {
  RequireSetting(StandardNetworkSettingInfo).SetSelected("");
  RequireSetting(AdvanceNetworkSettingInfo).SetSelected(domain, port);
}

}  // namespace RemoteNetworkSettingUtil

}  // namespace hw
