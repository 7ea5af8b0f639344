// Maps control command names to the entry points that serve them. Handlers are
// registered at start-up before the server starts; Dispatch is then thread-safe.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "control/control_protocol.h"

namespace hw::control {

class ControlDispatcher {
 public:
  // A handler gets the request's "args" object and returns the reply.
  using Handler = std::function<Json(const Json& args)>;

  void Register(const std::string& command, Handler handler);

  // Never throws: a malformed request, an unknown command or a handler that
  // throws all come back as an error reply.
  Json Dispatch(const Json& request) const;
  Json DispatchLine(const std::string& line) const;

 private:
  std::map<std::string, Handler> handlers_;
};

}  // namespace hw::control
