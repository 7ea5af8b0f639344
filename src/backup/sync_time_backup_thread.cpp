/*
 * Runs the scheduled-backup countdown on its own thread: Execute wakes every 100 ms while the
 * timer runs and hands the clock's reading to Tick, which counts one minute down each time a whole
 * minute has passed since minute_start_. TimerStart, TimerStop and RefreshSyncTime change the
 * shared RemainTime_, IsSyncStop_ and minute_start_ under mutex_. Every action is called only
 * after the lock is released, so a Show or posting callback never runs while the mutex is held.
 */
#include "backup/sync_time_backup_thread.h"

#include <memory>

#include "backup/backup_change_infos.h"
#include "backup/backup_face_infos.h"
#include "backup/backup_now_flag.h"
#include "backup/backup_posts.h"
#include "backup/backup_words.h"
#include "core/settings/settings_singletons.h"

namespace hw {

namespace {
constexpr auto kPollStep = std::chrono::milliseconds(100);
constexpr auto kMinute = std::chrono::minutes(1);
}  // namespace

TSyncTimeBackupThread::Actions TSyncTimeBackupThread::DefaultActions() {
  Actions actions;
  // With no settings record the interval reads as 0, so Tick starts a pass at every whole minute.
  actions.SyncMins = [] { return SyncTimeSettingInfo != nullptr ? SyncTimeSettingInfo->get().SyncMins : 0; };
  actions.Show = [](const std::string& text) { BackupPost::MainForm(std::make_unique<TSyncTimeChangeInfo>(text)); };
  actions.TryBeginBackup = [] { return BackupNowFlag != nullptr && BackupNowFlag->TryBegin(); };
  actions.SyncTimeBackup = [] {
    BackupPost::Model(std::make_unique<TBackupPathScanAndJobnfo>(std::string(ScanTypeWord::SyncTime)));
  };
  return actions;
}

TSyncTimeBackupThread::TSyncTimeBackupThread(Actions actions, Clock clock, bool start_thread)
    : actions_(std::move(actions)), clock_(std::move(clock)) {
  // With start_thread false no thread runs and a test drives Tick itself.
  if (start_thread) thread_ = std::thread([this] { Execute(); });
}

TSyncTimeBackupThread::~TSyncTimeBackupThread() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that both wait predicates in Execute see it once notified.
    terminated_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TSyncTimeBackupThread::TimerStart() {
  const int minutes = actions_.SyncMins();
  {
    std::lock_guard lock(mutex_);
    IsSyncStop_ = false;
    RemainTime_ = minutes;
    // The first minute counts from this start, not from an older tick.
    minute_start_ = clock_();
  }
  // Wakes Execute out of its stopped wait so counting resumes.
  wake_.notify_all();
  actions_.Show(MinutesText(minutes));
}

void TSyncTimeBackupThread::TimerStop() {
  {
    std::lock_guard lock(mutex_);
    IsSyncStop_ = true;
  }
  actions_.Show("N/A");
}

void TSyncTimeBackupThread::RefreshSyncTime() {
  const int minutes = actions_.SyncMins();
  {
    std::lock_guard lock(mutex_);
    // Only a shorter interval applies at once: with 25 left, a new setting of 10 gives 10, while
    // 30 leaves 25.
    if (IsSyncStop_ || minutes >= RemainTime_) return;
    RemainTime_ = minutes;
  }
  actions_.Show(MinutesText(minutes));
}

int TSyncTimeBackupThread::RemainTime() const {
  std::lock_guard lock(mutex_);
  return RemainTime_;
}

bool TSyncTimeBackupThread::IsSyncStop() const {
  std::lock_guard lock(mutex_);
  return IsSyncStop_;
}

void TSyncTimeBackupThread::Tick(std::chrono::steady_clock::time_point now) {
  int remain = 0;
  {
    std::lock_guard lock(mutex_);
    // Execute calls this every 100 ms, but only a call at least 60 s after minute_start_ counts
    // down.
    if (IsSyncStop_ || now - minute_start_ < kMinute) return;
    minute_start_ = now;
    remain = --RemainTime_;
  }
  actions_.Show(MinutesText(remain));
  if (remain > 0) return;
  // A pass already running takes this turn's place.
  if (actions_.TryBeginBackup()) actions_.SyncTimeBackup();
  // IsSyncStop_ is checked again because TimerStop may have run while the lock was free; then the
  // count is not restarted.
  const int minutes = actions_.SyncMins();
  {
    std::lock_guard lock(mutex_);
    if (IsSyncStop_) return;
    RemainTime_ = minutes;
  }
  actions_.Show(MinutesText(minutes));
}

void TSyncTimeBackupThread::Execute() {
  std::unique_lock lock(mutex_);
  while (!terminated_) {
    if (IsSyncStop_) {
      wake_.wait(lock, [this] { return terminated_ || !IsSyncStop_; });
      continue;
    }
    wake_.wait_for(lock, kPollStep, [this] { return terminated_; });
    if (terminated_) break;
    // Tick takes the non-recursive mutex itself and calls the actions, so the lock is released
    // first.
    lock.unlock();
    Tick(clock_());
    lock.lock();
  }
}

}  // namespace hw
