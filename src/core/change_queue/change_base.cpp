/*
 * Base of the change queues: commands go into ChangeInfoBox, and handler threads reading from it
 * are started, removed and stopped, with the thread list guarded by ThreadLock. Stopping has two
 * phases: every thread is asked to stop first, then each is joined outside the lock. A thread
 * cannot join itself, so one that runs the stopping call is parked in retired_ and joined by a
 * later StopThreads or by the destructor.
 */
#include "core/change_queue/change_base.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace hw {

TMyChangeBase::~TMyChangeBase() {
  ClearThread();
  ThreadList retired;
  {
    std::lock_guard lock(ThreadLock);
    retired.swap(retired_);
  }
  for (auto& thread : retired) thread->Stop();
}

void TMyChangeBase::AddChange(ChangePtr command) {
  ChangeInfoBox.AddChangeInfo(std::move(command));
}

void TMyChangeBase::InsertChange(ChangePtr command) {
  ChangeInfoBox.InsertChangeInfo(std::move(command));
}

std::unique_ptr<TChangeHanldeThread> TMyChangeBase::CreateHandleThread() {
  return std::make_unique<TChangeHanldeThread>(ChangeInfoBox);
}

void TMyChangeBase::AddThread(int count) {
  std::lock_guard lock(ThreadLock);
  for (int i = 0; i < count; ++i) {
    auto thread = CreateHandleThread();
    thread->Start();
    ChangeHandThreadList.push_back(std::move(thread));
  }
}

// Threads are taken from the end of the list; a negative count removes none, and a count above the
// size removes all of them.
void TMyChangeBase::DeleteThread(int count) {
  ThreadList removed;
  {
    std::lock_guard lock(ThreadLock);
    // For example, count 5 with 3 threads gives n = 3, so every thread goes.
    const auto n = std::min<std::size_t>(std::max(count, 0), ChangeHandThreadList.size());
    auto first = ChangeHandThreadList.end() - static_cast<std::ptrdiff_t>(n);
    std::move(first, ChangeHandThreadList.end(), std::back_inserter(removed));
    ChangeHandThreadList.erase(first, ChangeHandThreadList.end());
  }
  StopThreads(std::move(removed));
}

void TMyChangeBase::ClearThread() {
  is_run_ = false;
  ThreadList removed;
  {
    std::lock_guard lock(ThreadLock);
    removed.swap(ChangeHandThreadList);
  }
  StopThreads(std::move(removed));
}

std::size_t TMyChangeBase::ThreadCount() const {
  std::lock_guard lock(ThreadLock);
  return ChangeHandThreadList.size();
}

void TMyChangeBase::StopThreads(ThreadList threads) {
  // Joining happens outside ThreadLock: a command being finished may still post
  // to this queue or add threads to it.
  for (auto& thread : threads) thread->RequestStop();
  // Threads that are the caller itself are kept rather than joined.
  ThreadList retire_now;
  for (auto& thread : threads) {
    if (thread->IsCurrentThread()) {
      retire_now.push_back(std::move(thread));
    } else {
      thread->Stop();
    }
  }
  // Threads parked by earlier calls are joined now unless one of them is also the caller; retired_
  // ends up holding only the caller's own threads.
  ThreadList earlier;
  {
    std::lock_guard lock(ThreadLock);
    for (auto& thread : retired_) {
      if (thread->IsCurrentThread()) {
        retire_now.push_back(std::move(thread));
      } else {
        earlier.push_back(std::move(thread));
      }
    }
    retired_ = std::move(retire_now);
  }
  for (auto& thread : earlier) thread->Stop();
}

}  // namespace hw
