// The busy state of "Back Up Now" (BackupNowFlag): whole-item passes run one
// at a time, and the button, the scheduled backup and a computer coming
// online all take this flag before they start one. It belongs to the control
// layer; the views only mirror it. Thread-safe.
#pragma once

#include <mutex>

namespace hw {

class TBackupNowFlag {
 public:
  // The tree got its first item, or lost its last one.
  void SetHasItems(bool has_items);
  // "Back Up Now" can be pressed: there are items and no pass runs.
  bool IsEnabled() const;
  bool IsBusy() const;
  bool HasItems() const;

  // Takes the flag when enabled; false when a pass runs or there is no item.
  bool TryBegin();
  // A pass ended. True when a computer came online meanwhile: the flag stays
  // taken and the caller starts that computer's pass.
  bool End();
  // A computer came online. True when the caller starts its pass now (the flag
  // is taken); otherwise the notice waits for the running pass to end.
  bool NotePcOnline();

 private:
  mutable std::mutex mutex_;
  bool has_items_ = false;
  bool busy_ = false;
  bool pc_online_noted_ = false;
};

// The process's flag; set by the core while it exists.
inline TBackupNowFlag* BackupNowFlag = nullptr;

}  // namespace hw
