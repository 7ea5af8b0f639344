// "hoardwell ctl ...": the command-line client of a running instance's control
// interface. Each sub-command sends one request and prints the reply as JSON.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "control/control_protocol.h"

namespace hw {

struct CtlInvocation {
  std::string data_folder;     // empty: the per-user default
  control::Json request;       // filled by the chosen sub-command
};

// Adds the "ctl" sub-command and its own sub-commands to `app`.
CLI::App* AddCtlCommand(CLI::App& app, CtlInvocation& invocation);

// Sends the request and prints the reply. Returns the process exit status:
// 0 on success, 1 when the instance answered with an error, 2 when no instance answered.
int RunCtl(const CtlInvocation& invocation);

}  // namespace hw
