// The LAN broadcast's content: building the envelope this computer sends, and
// deciding what a received one asks of it. Received datagrams are outside
// input: a peer is only taken when everything it announces checks out.
// Thread-safe (pure functions).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "net/lan/broadcast_endpoint.h"
#include "net/msg/msgs_search_server.h"

namespace hw {

// The protocol edition an envelope's MsgType must carry.
inline constexpr int kLanBroadcastEdition = 13;
// The most UTF-8 a full datagram decodes to (3 bytes per UTF-16 unit).
inline constexpr std::size_t kMaxLanBroadcastText = TfrmBroadcast::kMaxDatagramBytes / 2 * 3;

// The envelope line: MsgType "13", MsgStr the content.
std::string MakeLanBroadcastText(const TLanBroadcastMsg& content);

struct TLanBroadcastPeer {
  std::string PcID;
  std::string PcName;
  std::string Ip;
  std::string Port;
};

// The computer to register and ping, or nothing when the text is too long, not
// an envelope of edition 13, of another security ID than `own_cloud_md5`, or
// announces an invalid ID or address, or an address other than `source_ip`
// (the one the datagram came from).
std::optional<TLanBroadcastPeer> ReadLanBroadcast(std::string_view text, const std::string& source_ip,
                                                  const std::string& own_cloud_md5);

}  // namespace hw
