/*
 * Routes the start-at-log-on setting to the platform, passing this executable and the user's
 * configuration folder.
 */
#include "core/settings/settings_side_effects.h"

#include "platform/autostart.h"
#include "platform/user_paths.h"

namespace hw {

void SystemSettingsSideEffects::StartAtLogOn(bool on) {
  platform::SetStartAtLogOn(on, platform::ExecutablePath(), platform::UserConfigFolder());
}

}  // namespace hw
