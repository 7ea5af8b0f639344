// The control entry points of the application itself: status, exit, show.
#pragma once

#include "app/app_context.h"
#include "control/control_dispatcher.h"

namespace hw {

void RegisterControlCommands(control::ControlDispatcher& dispatcher, AppContext& context);

}  // namespace hw
