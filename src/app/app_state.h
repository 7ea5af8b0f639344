// The life states of the process, as "ctl status" reports them. Thread-safe.
#pragma once

#include <atomic>
#include <string>

namespace hw {

enum class AppState { WindowOnly, Building, Loading, Running, Exiting, ShuttingDown };

inline const char* AppStateText(AppState s) {
  switch (s) {
    case AppState::WindowOnly: return "Window only";
    case AppState::Building: return "Building";
    case AppState::Loading: return "Loading";
    case AppState::Running: return "Running";
    case AppState::Exiting: return "Exiting";
    case AppState::ShuttingDown: return "Shutting down";
  }
  return "Unknown";
}

// Where the running process is in its life; written by the main thread and the
// loader, read by the control interface.
class AppStatus {
 public:
  void Set(AppState s) { state_ = s; }
  AppState Get() const { return state_; }
  // Moves on only from `from`, so a late step never undoes an exit under way.
  void Advance(AppState from, AppState to) { state_.compare_exchange_strong(from, to); }

 private:
  std::atomic<AppState> state_{AppState::WindowOnly};
};

}  // namespace hw
