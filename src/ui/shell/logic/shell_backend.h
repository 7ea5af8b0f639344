// What the desktop shell talks to: the control entry points, in the same JSON
// form as "hoardwell ctl". The running program serves them in-process; tests
// give a fake. Request may block (it reaches the core), so the shell only
// calls it off the interface thread. Implementations are thread-safe.
#pragma once

#include <nlohmann/json.hpp>

namespace hw {

class TShellBackend {
 public:
  virtual ~TShellBackend() = default;
  // {"command": ..., "args": {...}} in, {"ok": ...} out.
  virtual nlohmann::json Request(const nlohmann::json& request) = 0;
};

}  // namespace hw
