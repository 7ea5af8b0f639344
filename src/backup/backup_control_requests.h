// The control interface's backup commands ("backup_list", "backup_show",
// "backup_add", "backup_remove", "backup_enable", "backup_disable",
// "backup_copies", "backup_now"). They reach network backup through a gate
// the core opens once the area runs and closes (waiting for requests in
// progress) before it stops, so a request never touches a freed object.
// Thread-safe. Passwords are taken in but never answered back.
#pragma once

#include <shared_mutex>

#include "control/control_dispatcher.h"
#include "control/control_protocol.h"

namespace hw {

class TMyBackupFileControl;

class TBackupControlGate {
 public:
  void Open(TMyBackupFileControl& control);
  // Waits until no request is being served, then refuses new ones.
  void Close();

  template <class Serve>
  control::Json Use(Serve&& serve) {
    std::shared_lock lock(mutex_);
    if (control_ == nullptr) return control::ErrorReply("Network backup is not running");
    return serve(*control_);
  }

 private:
  std::shared_mutex mutex_;
  TMyBackupFileControl* control_ = nullptr;
};

TBackupControlGate& BackupControlGate();

void RegisterBackupControlCommands(control::ControlDispatcher& dispatcher);

}  // namespace hw
