// Start at log-on, as a desktop autostart entry ("hoardwell.desktop" in the
// user's autostart folder) whose command passes the "h" parameter, so the
// program starts hidden. Thread-safe.
#pragma once

#include <string>

namespace hw::platform {

// `config_folder` is the user's configuration folder (UserConfigFolder() in
// normal use; tests pass their own). `exe` is the program to start.
// On: writes <config_folder>/autostart/hoardwell.desktop; off: removes it.
bool SetStartAtLogOn(bool on, const std::string& exe, const std::string& config_folder);

// Whether the entry exists.
bool IsStartAtLogOn(const std::string& config_folder);

}  // namespace hw::platform
