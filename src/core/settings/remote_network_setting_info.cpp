/*
 * Linear searches and selection updates over the account and address lists, used on both the
 * dialog's form lists and the guarded records. Lookups return a copy of the first match. Selection
 * functions rewrite every entry's flag, so one call leaves only the matching entries selected. The
 * record classes search a copy taken by get() and change selections inside update, so a selection
 * change is one locked read-modify-write.
 */
#include "core/settings/remote_network_setting_info.h"

#include <algorithm>

#include "core/util/split_text.h"

namespace hw {

namespace {
constexpr const char* kAddressSeparator = " : ";
}  // namespace

std::optional<TRemoteAccountInfo> FindAccount(const TRemoteAccountList& list, const std::string& name) {
  // Names are compared exactly, as plain string equality.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.AccountName == name; });
  if (it == list.end()) return std::nullopt;
  return *it;
}

std::optional<TRemoteInternetInfo> FindInternet(const TRemoteInternetList& list, const std::string& domain,
                                                const std::string& port) {
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const auto& a) { return a.Domain == domain && a.Port == port; });
  if (it == list.end()) return std::nullopt;
  return *it;
}

std::optional<TRemoteAccountInfo> SelectedAccount(const TRemoteAccountList& list) {
  auto it = std::find_if(list.begin(), list.end(), [](const auto& a) { return a.IsSelected; });
  if (it == list.end()) return std::nullopt;
  return *it;
}

std::optional<TRemoteInternetInfo> SelectedInternet(const TRemoteInternetList& list) {
  auto it = std::find_if(list.begin(), list.end(), [](const auto& a) { return a.IsSelected; });
  if (it == list.end()) return std::nullopt;
  return *it;
}

void SelectAccount(TRemoteAccountList& list, const std::string& name) {
  // An empty name selects nothing, even an entry whose name is empty. Every entry with the name is
  // selected, so duplicates would all be marked.
  for (auto& account : list) account.IsSelected = !name.empty() && account.AccountName == name;
}

void SelectInternet(TRemoteInternetList& list, const std::string& domain, const std::string& port) {
  // The list is cleared only when both are empty. For example, an empty domain with port "80"
  // still selects entries with an empty domain and port 80.
  const bool clear = domain.empty() && port.empty();
  for (auto& address : list) address.IsSelected = !clear && address.Domain == domain && address.Port == port;
}

std::string InternetAddressText(const std::string& domain, const std::string& port) {
  return domain + kAddressSeparator + port;
}

std::optional<TRemoteInternetInfo> ParseInternetAddressText(const std::string& text) {
  // Exactly two pieces are required; any other count gives none.
  const std::vector<std::string> pieces = MySplitStr::getList(text, kAddressSeparator);
  if (pieces.size() != 2) return std::nullopt;
  // The parsed entry is never marked selected.
  return TRemoteInternetInfo{pieces[0], pieces[1], false};
}

std::optional<TRemoteAccountInfo> TStandardNetworkSettingInfo::getAccount(const std::string& name) const {
  // get() copies the whole record under the lock, and the search then runs on the copy.
  return FindAccount(get().RemoteAccountList, name);
}

std::optional<TRemoteAccountInfo> TStandardNetworkSettingInfo::getSelected() const {
  return SelectedAccount(get().RemoteAccountList);
}

void TStandardNetworkSettingInfo::SetSelected(const std::string& name) {
  // Runs inside update, so no reader sees the list halfway through the rewrite.
  update([&](TStandardNetworkSettingValues& values) { SelectAccount(values.RemoteAccountList, name); });
}

std::optional<TRemoteInternetInfo> TAdvanceNetworkSettingInfo::getInternet(const std::string& domain,
                                                                           const std::string& port) const {
  return FindInternet(get().RemoteInternetList, domain, port);
}

std::optional<TRemoteInternetInfo> TAdvanceNetworkSettingInfo::getSelected() const {
  return SelectedInternet(get().RemoteInternetList);
}

void TAdvanceNetworkSettingInfo::SetSelected(const std::string& domain, const std::string& port) {
  // Same as the account record: the whole flag rewrite happens under the record's lock.
  update([&](TAdvanceNetworkSettingValues& values) { SelectInternet(values.RemoteInternetList, domain, port); });
}

}  // namespace hw
