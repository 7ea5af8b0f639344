/*
 * Delegates the identity check to MyComputerID and the address check to MyParseHost; both parts
 * must pass.
 */
#include "net/election/peer_text_check.h"

#include "core/settings/computer_id.h"
#include "core/util/net_identity.h"

namespace hw {

bool IsPeerIdentity(const std::string& pc_id) { return MyComputerID::IsValidID(pc_id); }

bool IsPeerAddress(const std::string& ip, const std::string& port) {
  return MyParseHost::IsIpStr(ip) && MyParseHost::IsPortStr(port);
}

}  // namespace hw
