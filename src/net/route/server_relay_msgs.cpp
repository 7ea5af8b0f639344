/*
 * Binds the two relay messages to a server, so their Update forwards the parsed target and line to
 * SendToPc or SendToAll.
 */
#include "net/route/server_relay_msgs.h"

#include "net/route/my_server.h"

namespace hw {

void TServerSendClientMsg::Update() { server_.SendToPc(iTargetPcID, iSendMsgStr); }

void TServerSendClientAllMsg::Update() { server_.SendToAll(iSendMsgStr); }

std::unique_ptr<TMsgBase> TServerSendMsgFactory::get() const {
  if (getMsgType() == TSendClientMsg::kMsgType) return std::make_unique<TServerSendClientMsg>(server_);
  if (getMsgType() == TSendClientAllMsg::kMsgType) return std::make_unique<TServerSendClientAllMsg>(server_);
  // Any other message type gets no message from this factory.
  return nullptr;
}

}  // namespace hw
