// The view models of the network area, kept together: the network list, the
// cloud status list with its totals, the status bar and the connection-problem
// panel. Face commands change them on the face thread; the desktop shell and
// the control interface read copies from any thread. Thread-safe.
#pragma once

#include <string>

#include "core/settings/guarded_value.h"
#include "ui/model/cloud_status_model.h"
#include "ui/model/conn_panel_model.h"
#include "ui/model/network_list_model.h"
#include "ui/model/status_bar_model.h"

namespace hw {

struct TNetworkViewModels {
  TNetworkListModel NetworkList;
  TCloudStatusModel CloudStatus;
  TMyStatusBarModel StatusBar;
  TNetworkConnPanelModel ConnPanel;
};

class TNetworkViewState : public TGuardedValue<TNetworkViewModels> {
 public:
  // `my_pc_id` marks this computer's rows (FaceMyPcID).
  explicit TNetworkViewState(const std::string& my_pc_id)
      : TGuardedValue(TNetworkViewModels{TNetworkListModel(my_pc_id), TCloudStatusModel(my_pc_id), {}, {}}) {}
};

}  // namespace hw
