/*
 * Routes a request to the handler registered for its "command", checking the request's shape first
 * and turning every failure into an error reply.
 */
#include "control/control_dispatcher.h"

#include <exception>

namespace hw::control {

void ControlDispatcher::Register(const std::string& command, Handler handler) {
  // Registering a name again replaces the earlier handler.
  handlers_[command] = std::move(handler);
}

Json ControlDispatcher::Dispatch(const Json& request) const {
  if (!request.is_object() || !request.contains("command") || !request["command"].is_string()) {
    return ErrorReply("Malformed request: expected an object with a \"command\" text");
  }
  const std::string command = request["command"].get<std::string>();
  const auto it = handlers_.find(command);
  if (it == handlers_.end()) return ErrorReply("Unknown command: " + command);
  // A missing "args" becomes an empty object; the command is looked up before "args" is checked,
  // so an unknown command is reported first.
  Json args = request.contains("args") ? request["args"] : Json::object();
  if (!args.is_object()) return ErrorReply("Malformed request: \"args\" must be an object");
  // A std::exception's message is included in the reply; any other throw gives only the command
  // name.
  try {
    return it->second(args);
  } catch (const std::exception& e) {
    return ErrorReply(command + " failed: " + e.what());
  } catch (...) {
    return ErrorReply(command + " failed");
  }
}

Json ControlDispatcher::DispatchLine(const std::string& line) const {
  Json request = Json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (request.is_discarded()) return ErrorReply("Malformed request: not JSON");
  return Dispatch(request);
}

}  // namespace hw::control
