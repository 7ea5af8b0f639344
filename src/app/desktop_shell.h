// The desktop shell's host: runs one instance with the main window on the Qt
// event loop. The window shows first; the core is built half a second later;
// show and exit requests from other threads reach the window through its event
// loop; at the end the window (its layout) goes first and the core after it.
// Adds the control command "shell_capture" (a picture of a page, for tests and
// bug reports). Created and run on the main thread.
#pragma once

#include <memory>

#include "app/shell_runner.h"

namespace hw {

// A runner for RunApp; one per process.
std::unique_ptr<TShellRunner> MakeDesktopShellRunner();

}  // namespace hw
