#include "app/main_window_core.h"

#include <chrono>

#include "app/hoardwell_core.h"
#include "core/xml_store/xml_util.h"

namespace hw {

namespace {
// The core is built this long after the window, so the window shows first.
constexpr auto kStartTimer = std::chrono::milliseconds(500);
constexpr auto kIdleWait = std::chrono::milliseconds(1000);
}  // namespace

TMainWindowCore::TMainWindowCore(AppContext& context) : context_(context) {}

TMainWindowCore::~TMainWindowCore() { DestroyCore(); }

void TMainWindowCore::Run() {
  context_.status.Set(AppState::WindowOnly);
  const auto timer_due = std::chrono::steady_clock::now() + kStartTimer;
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(timer_due - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    // Closing before the timer fires ends the program without a core.
    if (context_.events.Wait(left) == MainEvents::Event::Exit) return;
  }
  StartCore();
  while (context_.events.Wait(kIdleWait) != MainEvents::Event::Exit) {
    // A show request has no window to raise without the desktop shell.
  }
  ExitCommand();
  DestroyCore();
}

void TMainWindowCore::StartCore() {
  IsAppExit = false;
  context_.status.Set(AppState::Building);
  MyHoardwell = std::make_unique<THoardwell>(context_);
}

bool TMainWindowCore::ExitCommand() {
  if (IsAppExit.exchange(true)) return false;
  context_.status.Set(AppState::Exiting);
  MyXmlUtil::SaveXmlNow();
  return true;
}

TfrmSetting* TMainWindowCore::SettingForm() { return MyHoardwell ? &MyHoardwell->SettingForm() : nullptr; }

void TMainWindowCore::DestroyCore() {
  if (!MyHoardwell) return;
  context_.status.Set(AppState::ShuttingDown);
  MyHoardwell.reset();
}

}  // namespace hw
