// The part of the main window that starts and stops the core: the one-shot
// start timer, the Exit command, close and show requests, and destruction.
// Without a desktop shell it runs on the main thread, fed by MainEvents; with
// one, the shell's event loop calls StartCore, ExitCommand and DestroyCore.
#pragma once

#include <atomic>
#include <memory>

#include "app/app_context.h"

namespace hw {

class THoardwell;
class TfrmSetting;

class TMainWindowCore {
 public:
  explicit TMainWindowCore(AppContext& context);
  ~TMainWindowCore();

  // Runs until exit: waits for the start timer, builds the core, serves show
  // requests, runs the Exit command and frees the core (the final save).
  void Run();

  // Exit command: returns false when an exit is already under way.
  bool ExitCommand();

  // The desktop shell drives these from its own event loop instead of Run.
  void StartCore();
  void DestroyCore();
  bool IsCoreStarted() const { return MyHoardwell != nullptr; }
  // The settings form the settings window edits; null while the core is not built.
  TfrmSetting* SettingForm();

 private:

  AppContext& context_;
  std::atomic<bool> IsAppExit{true};
  std::unique_ptr<THoardwell> MyHoardwell;
};

}  // namespace hw
