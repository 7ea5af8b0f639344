/*
 * Hides a panel a fixed delay after the last Reset. A background thread sleeps while unarmed; once
 * armed it wakes every 100 ms and calls Tick with the injected clock, and Tick fires the callback
 * once after 2 seconds with no Reset, then disarms. Reset re-arms, restarts the delay and stores
 * the text handed to the callback; each subclass supplies a callback that posts its hide command.
 */
#include "backup/backup_hide_threads.h"

#include <memory>

#include "backup/backup_face_infos.h"
#include "backup/backup_posts.h"

namespace hw {

namespace {
constexpr auto kPollStep = std::chrono::milliseconds(100);
}  // namespace

TBackupLingerThread::TBackupLingerThread(Fire fire, Clock clock, bool start_thread)
    : fire_(std::move(fire)), clock_(std::move(clock)) {
  // With start_thread false no thread runs, and only direct Tick calls can fire.
  if (start_thread) thread_ = std::thread([this] { Execute(); });
}

TBackupLingerThread::~TBackupLingerThread() {
  {
    std::lock_guard lock(mutex_);
    terminated_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TBackupLingerThread::Reset(std::string text) {
  {
    std::lock_guard lock(mutex_);
    remembered_ = std::move(text);
    last_reset_ = clock_();
    armed_ = true;
  }
  wake_.notify_all();
}

bool TBackupLingerThread::Tick(std::chrono::steady_clock::time_point now) {
  std::string remembered;
  {
    std::lock_guard lock(mutex_);
    if (!armed_ || now - last_reset_ < kDelay) return false;
    // Disarmed and copied under the lock; fire runs with the lock released, so it may call Reset.
    // A Reset after the copy re-arms for a later fire.
    armed_ = false;
    remembered = remembered_;
  }
  fire_(remembered);
  return true;
}

void TBackupLingerThread::Execute() {
  std::unique_lock lock(mutex_);
  while (!terminated_) {
    if (!armed_) {
      wake_.wait(lock, [this] { return terminated_ || armed_; });
      continue;
    }
    wake_.wait_for(lock, kPollStep, [this] { return terminated_; });
    if (terminated_) break;
    // Unlocked because Tick takes the same non-recursive mutex itself.
    lock.unlock();
    Tick(clock_());
    lock.lock();
  }
}

TBackupProgressHideThread::TBackupProgressHideThread(Clock clock, bool start_thread)
    : TBackupLingerThread([](const std::string&) { BackupPost::Face(std::make_unique<TBackupPgHideInfo>()); },
                          std::move(clock), start_thread) {}

TBackupBoardInvisibleThread::TBackupBoardInvisibleThread(Clock clock, bool start_thread)
    : TBackupLingerThread(
          [](const std::string& text) { BackupPost::Face(std::make_unique<TPlBackupBoardHideInfo>(text)); },
          std::move(clock), start_thread) {}

}  // namespace hw
