// What the master accepts from a client connection: the PcID a client joins
// with, lines it can pass on intact, and which relayed messages a client may
// send at all. Clients are outside input; these checks keep one computer from
// speaking for another. Thread-safe (pure functions).
#pragma once

#include <string_view>

namespace hw::RelayRules {

// 12 upper-case hexadecimal digits, the form every computer ID has.
bool IsClientPcID(std::string_view pc_id);

// A line that travels as one line: not empty, within the framing limit, and
// without the "\r\n" that would split it.
bool IsWireLine(std::string_view line);

// True when `sender_pc_id` may have the master pass `inner_line` on: it must be
// an envelope with a type and a JSON object content; "PcStatus_Offline" is the
// master's own announcement and never comes from a client; a non-empty `PcID`
// member must name the sender. Messages without a PcID, or with an empty one,
// are about no computer in particular and pass.
bool IsRelayAllowed(std::string_view sender_pc_id, std::string_view inner_line);

}  // namespace hw::RelayRules
