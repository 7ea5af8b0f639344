// Client side of the control interface, used by "hoardwell ctl" and by a second
// start that asks the running instance to show itself. Thread-safe.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "control/control_protocol.h"

namespace hw::control {

// Sends one request to the instance listening on `socket_path` and returns its
// reply; nullopt when no instance answers there in time or the reply is not JSON.
std::optional<Json> SendControlRequest(const std::string& socket_path, const Json& request,
                                       std::chrono::milliseconds timeout);

}  // namespace hw::control
