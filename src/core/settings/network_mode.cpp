/*
 * Maps each alternative of the network-mode variant to its mode word through std::visit. A new
 * alternative fails to compile until Word handles it.
 */
#include "core/settings/network_mode.h"

namespace hw {

std::string getNetworkMode(const TNetworkModeInfo& mode) {
  struct Word {
    const char* operator()(const TLanNetworkMode&) const { return kLanNetworkModeWord; }
    const char* operator()(const TStandardNetworkMode&) const { return kStandardNetworkModeWord; }
    const char* operator()(const TAdvanceNetworkMode&) const { return kAdvanceNetworkModeWord; }
  };
  return std::visit(Word{}, mode);
}

}  // namespace hw
