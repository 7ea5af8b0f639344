/*
 * Runs one instance on one data folder. The folder is resolved to an absolute path and set as the
 * app data path, and an instance lock is taken inside it; when the lock is held elsewhere, a
 * "show" request goes to that instance's control socket instead. The running instance then watches
 * for stop signals, loads its cipher key and starts the control server. Then either the desktop
 * shell or the windowless core runs until exit, and the control server stops after whichever one
 * returns.
 */
#include "app/app_entry.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/app_context.h"
#include "app/control_commands.h"
#include "app/main_window_core.h"
#include "control/control_client.h"
#include "control/control_server.h"
#include "core/util/app_paths.h"
#include "core/util/encrypt.h"
#include "platform/instance_lock.h"
#include "platform/stop_signals.h"
#include "platform/user_paths.h"

namespace hw {

namespace {

// How long a second start waits for the running instance to take its show request.
constexpr auto kShowRequestTimeout = std::chrono::seconds(3);

// Makes `path` absolute and resolves what exists of it; on any filesystem error the given path is
// returned unchanged.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  return ec ? path : p.lexically_normal().string();
}

void ResolveDataFolder(AppOptions& options) {
  const std::string standard = Absolute(platform::DefaultDataFolder());
  if (options.data_folder.empty()) {
    options.data_folder = standard;
  } else {
    options.data_folder = Absolute(options.data_folder);
  }
  while (options.data_folder.size() > 1 && options.data_folder.back() == '/') options.data_folder.pop_back();
  // The folder counts as default whenever its resolved path equals the resolved standard folder,
  // even when it was given on the command line.
  options.data_folder_is_default = options.data_folder == standard;
}

// A second start never runs a second core: it wakes the running instance or,
// while that one is still starting, ends with a word (silently when hidden).
int HandOverToRunningInstance(const AppOptions& options) {
  // With no reply the message is printed unless the start was hidden; the exit status is 0 either
  // way.
  auto reply = control::SendControlRequest(control::ControlSocketPath(options.data_folder),
                                           control::MakeRequest("show"), kShowRequestTimeout);
  if (!reply && !options.start_hidden) std::cerr << "Application is running\n";
  return 0;
}

}  // namespace

bool HasDisplay() {
  // Any one of these variables set to a non-empty value counts as a display.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

int RunApp(AppOptions options, TShellRunner* shell) {
  ResolveDataFolder(options);
  MyAppDataPath::Set(options.data_folder, options.data_folder_is_default);
  // The folder must exist once `MyAppDataPath::Set` has run; otherwise the process ends with
  // status 1 before any lock is taken.
  if (!std::filesystem::is_directory(options.data_folder)) {
    std::cerr << "Cannot create the data folder " << options.data_folder << "\n";
    return 1;
  }

  auto lock = platform::InstanceLock::TryAcquire(MyAppDataPath::get() + "instance.lock");
  if (!lock) return HandOverToRunningInstance(options);

  AppContext context;
  context.options = options;
  // Before any other thread exists, so every thread inherits the blocked stop signals.
  platform::StopSignalWatcher stop_watcher([&context] { context.events.RequestExit(); });

  // The cipher key is ready before the control server starts and before the core is built.
  MyEncrypt::LoadOrCreateCipherKey(MyAppDataPath::get());

  // The shell runs only when one is given, --headless is absent and a display is found; otherwise
  // the core runs without a window.
  const bool with_shell = shell != nullptr && !options.headless && HasDisplay();
  control::ControlDispatcher dispatcher;
  RegisterControlCommands(dispatcher, context);
  if (with_shell) shell->RegisterCommands(dispatcher, context);
  control::ControlServer control_server(control::ControlSocketPath(options.data_folder), dispatcher);
  // Without a control socket the process ends with status 1 before any core starts.
  if (!control_server.Start()) {
    std::cerr << "Cannot open the control socket in " << options.data_folder << "\n";
    return 1;
  }
  if (with_shell) {
    const int status = shell->Run(context, dispatcher);
    // The shell's own status becomes the exit status once the control server has stopped.
    control_server.Stop();
    return status;
  }
  if (!options.headless) {
    std::cerr << (shell == nullptr ? "The desktop shell is not part of this build; running without a window.\n"
                                   : "No display found; running without a window.\n");
  }

  // `Run` returns only when the instance exits; the control server then stops and the exit status
  // is 0.
  TMainWindowCore window(context);
  window.Run();
  control_server.Stop();
  return 0;
}

}  // namespace hw
