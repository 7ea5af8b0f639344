// The command base class: every change in the system is one of these, posted to a
// queue that runs its Update once on a handler thread and then frees it.
// A command is owned by exactly one queue or poster at a time; not thread-safe itself.
#pragma once

#include <memory>

namespace hw {

class TChangeInfo {
 public:
  TChangeInfo() = default;
  TChangeInfo(const TChangeInfo&) = delete;
  TChangeInfo& operator=(const TChangeInfo&) = delete;
  virtual ~TChangeInfo() = default;

  virtual void Update() {}
};

using ChangePtr = std::unique_ptr<TChangeInfo>;

}  // namespace hw
