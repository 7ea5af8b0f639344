/*
 * Passes one command at a time from the face thread to the interface thread through a state
 * guarded by a mutex, which moves None, Waiting, Running, Done and back to None. The face thread
 * posts a command and waits. The interface thread serves it through ServeLocked. Close and
 * StopWhileServing end the exchange.
 */
#include "core/change_queue/face_sink.h"

#include <utility>

namespace hw {

HandOffFaceSink::HandOffFaceSink(std::function<void()> wake_interface)
    : wake_interface_(std::move(wake_interface)),
      interface_thread_(std::this_thread::get_id()) {}

void HandOffFaceSink::SetInterfaceThread(std::thread::id id) {
  std::lock_guard lock(mutex_);
  interface_thread_ = id;
}

bool HandOffFaceSink::OnInterfaceThread() const {
  std::lock_guard lock(mutex_);
  return interface_thread_ == std::this_thread::get_id();
}

void HandOffFaceSink::RunFaceCommand(TChangeInfo& command) {
  if (OnInterfaceThread()) {
    command.Update();
    return;
  }
  std::unique_lock lock(mutex_);
  // Waits until the previous hand-off has been collected; once the sink is closed the command
  // returns unrun.
  changed_.wait(lock, [&] { return state_ == HandOff::None || closed_; });
  if (closed_) return;
  command_ = &command;
  state_ = HandOff::Waiting;
  changed_.notify_all();
  if (wake_interface_) {
    // The lock is released around the wake callback, so the callback may call back into the sink.
    lock.unlock();
    wake_interface_();
    lock.lock();
  }
  // Close() may take back a command still waiting, never one being run.
  changed_.wait(lock, [&] { return state_ == HandOff::Done || state_ == HandOff::None; });
  // Done means the command ran; None means Close took it back before it ran. Both reset the slot.
  std::exception_ptr error = std::exchange(error_, nullptr);
  state_ = HandOff::None;
  command_ = nullptr;
  changed_.notify_all();
  lock.unlock();
  if (error) std::rethrow_exception(error);
}

bool HandOffFaceSink::ServeLocked(std::unique_lock<std::mutex>& lock) {
  if (state_ != HandOff::Waiting) return false;
  state_ = HandOff::Running;
  TChangeInfo* command = command_;
  // Update runs without the lock; Running keeps Close from taking the command back meanwhile.
  lock.unlock();
  std::exception_ptr error;
  try {
    command->Update();
  } catch (...) {
    error = std::current_exception();
  }
  lock.lock();
  error_ = error;
  state_ = HandOff::Done;
  changed_.notify_all();
  return true;
}

bool HandOffFaceSink::ServePending() {
  std::unique_lock lock(mutex_);
  return ServeLocked(lock);
}

bool HandOffFaceSink::WaitAndServe(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // On timeout or close nothing is Waiting, so ServeLocked returns false.
  changed_.wait_for(lock, timeout, [&] { return state_ == HandOff::Waiting || closed_; });
  return ServeLocked(lock);
}

bool HandOffFaceSink::HasPending() const {
  std::lock_guard lock(mutex_);
  return state_ == HandOff::Waiting;
}

void HandOffFaceSink::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  if (state_ == HandOff::Waiting) {
    state_ = HandOff::None;
    command_ = nullptr;
  }
  changed_.notify_all();
}

void HandOffFaceSink::StopWhileServing(const std::function<void()>& join_face_thread) {
  if (!OnInterfaceThread()) {
    join_face_thread();
    return;
  }
  // The join happens on a helper thread so that this (interface) thread stays
  // free to run the command the face thread may be waiting on.
  std::thread joiner([&] {
    join_face_thread();
    std::lock_guard lock(mutex_);
    face_thread_joined_ = true;
    changed_.notify_all();
  });
  {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return state_ == HandOff::Waiting || face_thread_joined_; });
      // Serves each command the face thread posts until the helper has joined it.
      if (!ServeLocked(lock)) break;
    }
    // Reset so that a later stop waits for its own join.
    face_thread_joined_ = false;
  }
  joiner.join();
}

}  // namespace hw
