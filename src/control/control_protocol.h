// The control interface's wire form: one JSON object per line each way.
// A request names its command ("command") and may carry arguments ("args");
// a reply is {"ok": true, ...} or {"ok": false, "error": "<clear message>"}.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace hw::control {

using Json = nlohmann::json;

// Longest request or reply line accepted, so a confused client cannot make us
// buffer without end.
inline constexpr std::size_t kMaxLineBytes = 16 * 1024 * 1024;

inline Json MakeRequest(const std::string& command, Json args = Json::object()) {
  return Json{{"command", command}, {"args", std::move(args)}};
}

inline Json ErrorReply(const std::string& message) {
  return Json{{"ok", false}, {"error", message}};
}

inline Json OkReply(Json fields = Json::object()) {
  fields["ok"] = true;
  return fields;
}

// The socket file of the instance that owns `data_folder` (with or without a trailing "/").
std::string ControlSocketPath(const std::string& data_folder);

}  // namespace hw::control
