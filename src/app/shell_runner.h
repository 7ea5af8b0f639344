// How RunApp hands the main thread to a desktop shell: the shell adds its own
// control commands before the control socket opens, then runs the instance
// until exit. Without one (a build without Qt, or --headless) the window-less
// core host runs instead.
#pragma once

#include "app/app_context.h"
#include "control/control_dispatcher.h"

namespace hw {

class TShellRunner {
 public:
  virtual ~TShellRunner() = default;
  virtual void RegisterCommands(control::ControlDispatcher& dispatcher, AppContext& context) = 0;
  // Returns the process exit status.
  virtual int Run(AppContext& context, control::ControlDispatcher& dispatcher) = 0;
};

// Whether a display is there to show a window on (a Qt platform named, or an
// X11 or Wayland display).
bool HasDisplay();

}  // namespace hw
