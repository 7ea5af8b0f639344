// Per-user places of the program. Thread-safe; reads the environment only here.
#pragma once

#include <string>

namespace hw::platform {

// $XDG_DATA_HOME/Hoardwell, else ~/.local/share/Hoardwell (no trailing "/").
// Does not create it.
std::string DefaultDataFolder();

// $XDG_CONFIG_HOME, else ~/.config (no trailing "/").
std::string UserConfigFolder();

// Absolute path of the running executable; empty if unknown.
std::string ExecutablePath();

}  // namespace hw::platform
