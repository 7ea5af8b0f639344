/*
 * Wires every message to the shared machinery: its content is the JSON of its published
 * properties, the envelope joins type and content through MsgUtil, and Update hands the message to
 * MsgHandlers.
 */
#include "net/msg/msg_base.h"

#include "net/msg/json_util.h"
#include "net/msg/msg_handlers.h"
#include "net/msg/msg_util.h"

namespace hw {

void TMsgBase::Update() { MsgHandlers::Run(*this); }

std::string TMsgBase::getMsgStr() const { return JsonUtil::getJsonStr(*this); }

std::string TMsgBase::getMsg() const { return MsgUtil::getMsg(getMsgType(), getMsgStr()); }

void TMsgBase::SetMsgStr(std::string_view content) { JsonUtil::SetJsobStr(*this, content); }

}  // namespace hw
