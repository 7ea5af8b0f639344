/*
 * Implements the master's checks on client input as pure functions over strings. IsRelayAllowed
 * reads the inner line twice with ReadJsonMembers: first the envelope, then the JSON held in its
 * MsgStr member. Both reads use Member, which turns a missing member into an empty string.
 */
#include "net/route/relay_rules.h"

#include <algorithm>
#include <string>

#include "net/msg/json_reader.h"
#include "net/msg/msgs_pc_status.h"
#include "net/tcp/my_socket_util.h"

namespace hw::RelayRules {
namespace {

constexpr std::size_t kPcIDLength = 12;

// Members are read the way every receiver reads them, so what is checked here
// is what the receivers will see.
std::string Member(const JsonMembers& members, const std::string& name) {
  const auto found = members.find(name);
  return found == members.end() ? std::string() : found->second;
}

}  // namespace

bool IsClientPcID(std::string_view pc_id) {
  return pc_id.size() == kPcIDLength && std::all_of(pc_id.begin(), pc_id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
         });
}

bool IsWireLine(std::string_view line) {
  return !line.empty() && line.size() <= MySocketUtil::kMaxLineBytes && line.find("\r\n") == std::string_view::npos;
}

bool IsRelayAllowed(std::string_view sender_pc_id, std::string_view inner_line) {
  const auto envelope = ReadJsonMembers(inner_line);
  if (!envelope) return false;
  const std::string msg_type = Member(*envelope, "MsgType");
  // An empty MsgType covers both a missing member and an empty one, so either is refused.
  if (msg_type.empty() || msg_type == TPcOfflineMsg::kMsgType) return false;
  const auto content = ReadJsonMembers(Member(*envelope, "MsgStr"));
  if (!content) return false;
  const std::string pc_id = Member(*content, "PcID");
  // A missing or empty PcID passes. For example, sender "0123456789AB" may relay PcID
  // "0123456789AB" or none, but not "0123456789AC".
  return pc_id.empty() || pc_id == sender_pc_id;
}

}  // namespace hw::RelayRules
