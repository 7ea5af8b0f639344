// Runs one instance of the program: the single-instance rule per data folder,
// the main thread's life (start the core, serve requests, exit) and the final
// save. Called once from main().
#pragma once

#include "app/app_options.h"

namespace hw {

// Returns the process exit status.
int RunApp(AppOptions options);

}  // namespace hw
