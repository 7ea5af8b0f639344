// The group accounts ("Standard" mode) and direct addresses ("Advance" mode)
// the user has entered, each list with at most one selected entry, plus the
// list helpers the settings dialog shares with the records. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/settings/guarded_value.h"

namespace hw {

struct TRemoteAccountInfo {
  std::string AccountName;
  std::string Password;
  bool IsSelected = false;

  bool operator==(const TRemoteAccountInfo&) const = default;
};

struct TRemoteInternetInfo {
  std::string Domain;
  std::string Port;
  bool IsSelected = false;

  bool operator==(const TRemoteInternetInfo&) const = default;
};

using TRemoteAccountList = std::vector<TRemoteAccountInfo>;
using TRemoteInternetList = std::vector<TRemoteInternetInfo>;

// First entry with the name (pair), or none.
std::optional<TRemoteAccountInfo> FindAccount(const TRemoteAccountList& list, const std::string& name);
std::optional<TRemoteInternetInfo> FindInternet(const TRemoteInternetList& list, const std::string& domain,
                                                const std::string& port);
// First selected entry, or none.
std::optional<TRemoteAccountInfo> SelectedAccount(const TRemoteAccountList& list);
std::optional<TRemoteInternetInfo> SelectedInternet(const TRemoteInternetList& list);
// Marks exactly the entries with that name (pair) as selected; an empty name clears all.
void SelectAccount(TRemoteAccountList& list, const std::string& name);
void SelectInternet(TRemoteInternetList& list, const std::string& domain, const std::string& port);

// How an address is written in "SelectStr" and shown in menus: domain " : " port.
std::string InternetAddressText(const std::string& domain, const std::string& port);
// Inverse of InternetAddressText; none unless the text splits into exactly two pieces.
std::optional<TRemoteInternetInfo> ParseInternetAddressText(const std::string& text);

struct TStandardNetworkSettingValues {
  TRemoteAccountList RemoteAccountList;
};

class TStandardNetworkSettingInfo : public TGuardedValue<TStandardNetworkSettingValues> {
 public:
  std::optional<TRemoteAccountInfo> getAccount(const std::string& name) const;
  std::optional<TRemoteAccountInfo> getSelected() const;
  void SetSelected(const std::string& name);
};

struct TAdvanceNetworkSettingValues {
  TRemoteInternetList RemoteInternetList;
};

class TAdvanceNetworkSettingInfo : public TGuardedValue<TAdvanceNetworkSettingValues> {
 public:
  std::optional<TRemoteInternetInfo> getInternet(const std::string& domain, const std::string& port) const;
  std::optional<TRemoteInternetInfo> getSelected() const;
  void SetSelected(const std::string& domain, const std::string& port);
};

}  // namespace hw
