// The last network error meant for the user (an account the group web service
// refuses, a service address that is not set): the desktop program shows such
// errors in a message box; here they go to the day log and stay in this
// process-wide text, which the status reply can show. Thread-safe.
#pragma once

#include <mutex>
#include <string>

#include "core/util/app_paths.h"

namespace hw {

class TLastNetworkError {
 public:
  std::string get() const {
    std::lock_guard lock(lock_);
    return text_;
  }
  void Set(std::string text) {
    std::lock_guard lock(lock_);
    text_ = std::move(text);
  }
  void Clear() { Set({}); }

 private:
  mutable std::mutex lock_;
  std::string text_;
};

inline TLastNetworkError LastNetworkError;

// Writes the error to the day log and keeps it as the last one.
inline void ShowNetworkError(const std::string& text) {
  WriteLog(text);
  LastNetworkError.Set(text);
}

}  // namespace hw
