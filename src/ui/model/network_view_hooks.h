// The registry's view steps: each event about a computer becomes a read of the
// registry on its own thread (after the changes posted before it) and then a
// face command that shows the computer as the registry holds it. Thread-safe:
// message handlers call it from several threads at once; it only posts.
#pragma once

#include <functional>
#include <string>

#include "core/change_queue/change_info.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/net_pc_area_hooks.h"
#include "ui/model/network_face_commands.h"
#include "ui/model/network_view_state.h"

namespace hw {

class TNetworkViewHooks : public NetPcAreaHooks {
 public:
  using FacePoster = std::function<void(ChangePtr)>;

  // Face commands go through MyNetworkFace unless `post_face` is given (and
  // are dropped while there is no face queue). Both references must outlive
  // every command posted.
  TNetworkViewHooks(TMyNetPcInfo& registry, TNetworkViewState& state, FacePoster post_face = {});

  void ViewPcAdd(const std::string& pc_id, const std::string& pc_name) override;
  void ViewPcOnline(const std::string& pc_id, const std::string& pc_name) override;
  void ViewPcOffline(const std::string& pc_id) override;
  void ViewPcChanged(const std::string& pc_id) override;
  void ViewOnlineBackup(const std::string& pc_id) override;

  // Shows every computer of the registry (after the state file was read).
  void RefreshAll();

 private:
  void ReadAndShow(const std::string& pc_id, NetPcViewEvent event);

  TMyNetPcInfo& registry_;
  TNetworkViewState& state_;
  FacePoster post_face_;
};

}  // namespace hw
