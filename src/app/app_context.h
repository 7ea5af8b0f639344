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

  // Answers the core gives the control interface ("status", "peers"); cleared
  // before the objects behind them go, so a query never reaches a freed object.
  using QuerySource = std::function<control::Json(const std::string& what)>;
  void SetQuerySource(QuerySource source) {
    std::lock_guard lock(query_mutex_);
    query_source_ = std::move(source);
  }
  // Null when the core cannot answer (not built yet, or shutting down).
  control::Json Query(const std::string& what) const {
    std::lock_guard lock(query_mutex_);
    return query_source_ ? query_source_(what) : control::Json();
  }

 private:
  mutable std::mutex mutex_;
  InstanceIdentity identity_;
  mutable std::mutex query_mutex_;
  QuerySource query_source_;
};

}  // namespace hw
