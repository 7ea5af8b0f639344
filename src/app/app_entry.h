// Runs one instance of the program: the single-instance rule per data folder,
// the main thread's life (start the core, serve requests, exit) and the final
// save. Called once from main().
#pragma once

#include "app/app_options.h"
#include "app/shell_runner.h"

namespace hw {

// Returns the process exit status. `shell` runs the desktop shell when there
// is a display and --headless was not given; null: always without a window.
int RunApp(AppOptions options, TShellRunner* shell = nullptr);

}  // namespace hw
