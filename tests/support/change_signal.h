// A command that fulfils a promise when a queue runs it: tests post it behind
// their own commands to wait until those have run. Test-only.
#pragma once

#include <future>

#include "core/change_queue/change_info.h"

namespace hw::test_support {

class Signal : public TChangeInfo {
 public:
  explicit Signal(std::promise<void>& done) : done_(done) {}
  void Update() override { done_.set_value(); }

 private:
  std::promise<void>& done_;
};

}  // namespace hw::test_support
