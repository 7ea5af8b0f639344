// The network mode in use: LAN broadcast, a group account on the group web
// service ("Standard") or a typed address ("Advance"). A small value type held
// by the process-wide NetworkModeInfo, which the app creates with the network
// objects and frees with them. The holder is thread-safe.
#pragma once

#include <string>
#include <variant>

#include "core/settings/guarded_value.h"

namespace hw {

struct TLanNetworkMode {
  bool operator==(const TLanNetworkMode&) const = default;
};

struct TStandardNetworkMode {
  std::string AccountName;
  std::string Password;  // as typed by the user
  bool operator==(const TStandardNetworkMode&) const = default;
};

struct TAdvanceNetworkMode {
  std::string InternetName;  // a host name or dotted address
  std::string Port;
  bool operator==(const TAdvanceNetworkMode&) const = default;
};

using TNetworkModeInfo = std::variant<TLanNetworkMode, TStandardNetworkMode, TAdvanceNetworkMode>;

inline constexpr const char* kLanNetworkModeWord = "LAN";
inline constexpr const char* kStandardNetworkModeWord = "Standard";
inline constexpr const char* kAdvanceNetworkModeWord = "Advance";

// The mode word that chooses how peers are found.
std::string getNetworkMode(const TNetworkModeInfo& mode);

// Starts in LAN mode.
class TNetworkModeHolder : public TGuardedValue<TNetworkModeInfo> {};

inline TNetworkModeHolder* NetworkModeInfo = nullptr;

}  // namespace hw
