// What the main thread, the core and the control interface of one running
// instance share. One object per run, owned by RunApp; thread-safe members.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "app/app_options.h"
#include "app/app_state.h"
#include "app/main_events.h"
#include "control/control_protocol.h"

namespace hw {

// This computer as the control interface reports it; copied out of the core
// when the settings are loaded so that a status request never touches objects
// being freed at shutdown.
struct InstanceIdentity {
  std::string computer_id;
  std::string computer_name;
  std::string network_mode = "Local";
};

class AppContext {
 public:
  AppOptions options;
  MainEvents events;
  AppStatus status;

  void SetIdentity(InstanceIdentity identity) {
    std::lock_guard lock(mutex_);
    identity_ = std::move(identity);
  }
  InstanceIdentity Identity() const {
    std::lock_guard lock(mutex_);
    return identity_;
  }

  // What the network tells "ctl status"; cleared before the network objects go.
  void SetNetworkStatusSource(std::function<control::Json()> source) {
    std::lock_guard lock(network_mutex_);
    network_status_ = std::move(source);
  }
  control::Json NetworkStatus() const {
    std::lock_guard lock(network_mutex_);
    return network_status_ ? network_status_() : control::Json::object();
  }

 private:
  mutable std::mutex mutex_;
  InstanceIdentity identity_;
  mutable std::mutex network_mutex_;
  std::function<control::Json()> network_status_;
};

}  // namespace hw
