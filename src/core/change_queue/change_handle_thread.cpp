#include "core/change_queue/change_handle_thread.h"

#include <thread>

namespace hw {

namespace {
// A burst of commands gives way to other threads after this many. A yield, not
// a sleep: a 1 ms sleep would cap every queue at a few thousand commands a
// second, and a scan posts far more than that.
constexpr int kCommandsBeforePause = 5;
}  // namespace

TChangeHanldeThread::~TChangeHanldeThread() {
  if (!thread_.joinable()) return;
  RequestStop();
  if (IsCurrentThread()) {
    thread_.detach();  // last resort; owners retire self-stopped threads instead
  } else {
    thread_.join();
  }
}

void TChangeHanldeThread::Start() {
  if (thread_.joinable() || terminated_) return;
  thread_ = std::thread([this] { Execute(); });
}

void TChangeHanldeThread::RequestStop() {
  terminated_ = true;
  ChangeInfoBox.WakeAll();
}

void TChangeHanldeThread::Stop() {
  RequestStop();
  if (!IsCurrentThread()) Join();
}

void TChangeHanldeThread::Join() {
  if (thread_.joinable() && !IsCurrentThread()) thread_.join();
}

void TChangeHanldeThread::Execute() {
  int handled = 0;
  while (!terminated_) {
    ChangePtr command = ChangeInfoBox.WaitChangeInfo(terminated_);
    if (!command) continue;
    try {
      HandleChange(*command);
    } catch (...) {
      // A failing command must not end the queue; commands report their own failures.
    }
    command.reset();
    if (++handled == kCommandsBeforePause) {
      std::this_thread::yield();
      handled = 0;
    }
  }
}

}  // namespace hw
