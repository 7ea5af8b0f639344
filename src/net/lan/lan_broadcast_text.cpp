#include "net/lan/lan_broadcast_text.h"

#include "core/util/number_text.h"
#include "net/election/peer_text_check.h"
#include "net/msg/msg_info.h"
#include "net/msg/msg_util.h"

namespace hw {

std::string MakeLanBroadcastText(const TLanBroadcastMsg& content) {
  return MsgUtil::getMsg(std::to_string(kLanBroadcastEdition), content.getMsgStr());
}

std::optional<TLanBroadcastPeer> ReadLanBroadcast(std::string_view text, const std::string& source_ip,
                                                  const std::string& own_cloud_md5) {
  if (text.size() > kMaxLanBroadcastText) return std::nullopt;
  TMsgInfo envelope;
  envelope.SetMsg(text);
  // Not a number reads as edition 0.
  if (ParseInt(envelope.iMsgType).value_or(0) != kLanBroadcastEdition) return std::nullopt;

  TLanBroadcastMsg content;
  content.SetMsgStr(envelope.iMsgStr);
  if (content.iCloudIDNumMD5 != own_cloud_md5) return std::nullopt;
  if (!IsPeerIdentity(content.iPcID) || !IsPeerAddress(content.iIp, content.iPort)) return std::nullopt;
  // Pinging whatever address a datagram names would let anyone on the network
  // aim this computer's connections elsewhere.
  if (content.iIp != source_ip) return std::nullopt;
  return TLanBroadcastPeer{content.iPcID, content.iPcName, content.iIp, content.iPort};
}

}  // namespace hw
