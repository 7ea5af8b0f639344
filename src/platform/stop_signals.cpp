#include "platform/stop_signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace hw::platform {
namespace {

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

struct StopSignalWatcher::Impl {
  std::function<void()> on_stop;
  std::atomic<bool> stopping{false};
  std::thread waiter;

  void Run() {
    const sigset_t set = StopSignals();
    while (!stopping.load()) {
      timespec slice{0, 100'000'000};
      if (::sigtimedwait(&set, nullptr, &slice) > 0 && on_stop) on_stop();
    }
  }
};

StopSignalWatcher::StopSignalWatcher(std::function<void()> on_stop) : impl_(std::make_unique<Impl>()) {
  impl_->on_stop = std::move(on_stop);
  // Stays blocked after the watcher ends: a late stop signal while the program
  // tears down must not kill it in the middle of saving.
  const sigset_t set = StopSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
  impl_->waiter = std::thread([impl = impl_.get()] { impl->Run(); });
}

StopSignalWatcher::~StopSignalWatcher() {
  impl_->stopping.store(true);
  if (impl_->waiter.joinable()) impl_->waiter.join();
}

void RequestProcessStop() { ::kill(::getpid(), SIGTERM); }

}  // namespace hw::platform
