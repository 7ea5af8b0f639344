// The handling of the group messages that belong to discovery: an "AdvancePc"
// announcement makes every member register the joiner and ping it.
#pragma once

namespace hw {

// Registers the handlers with MsgHandlers; call once at start-up.
void RegisterElectionMsgHandlers();

}  // namespace hw
