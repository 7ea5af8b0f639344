/*
 * Fills the envelope's two fields and turns the whole envelope into, or back from, one JSON line
 * through JsonUtil.
 */
#include "net/msg/msg_info.h"

#include <utility>

#include "net/msg/json_util.h"

namespace hw {

void TMsgInfo::SetMsgInfo(std::string msg_type, std::string msg_str) {
  iMsgType = std::move(msg_type);
  iMsgStr = std::move(msg_str);
}

std::string TMsgInfo::getMsg() const { return JsonUtil::getJsonStr(*this); }

void TMsgInfo::SetMsg(std::string_view line) { JsonUtil::SetJsobStr(*this, line); }

}  // namespace hw
