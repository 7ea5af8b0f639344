// The face commands of the network area: each changes the network view models
// when the face queue runs it. Posted through MyNetworkFace by the registry's
// view hooks, the network cycle, the restart countdown and the transfer sides.
// A command belongs to one queue at a time; the view state is thread-safe and
// must outlive every command posted with it.
#pragma once

#include <chrono>
#include <string>

#include "core/change_queue/change_info.h"
#include "net/registry/net_pc_records.h"
#include "ui/model/network_view_state.h"

namespace hw {

class TNetworkFaceChange : public TChangeInfo {
 public:
  explicit TNetworkFaceChange(TNetworkViewState& state) : state_(state) {}

 protected:
  TNetworkViewState& state_;
};

// What happened to a computer in the registry.
enum class NetPcViewEvent { Add, Online, Offline, Changed };

// Shows a computer as the registry holds it after `event`: the network list
// row (added by Add and Online) and the cloud status node with its place.
class TNetworkPcViewFace : public TNetworkFaceChange {
 public:
  TNetworkPcViewFace(TNetworkViewState& state, NetPcViewEvent event, TNetPcSummary pc)
      : TNetworkFaceChange(state), event_(event), pc_(std::move(pc)) {}
  void Update() override;

 private:
  NetPcViewEvent event_;
  TNetPcSummary pc_;
};

// A new network cycle: the network list keeps this computer and computers
// with transfers shown, every computer shows offline.
class TNetworkServerOfflineFace : public TNetworkFaceChange {
 public:
  using TNetworkFaceChange::TNetworkFaceChange;
  void Update() override;
};

// The computer is the master now (network list icon and cloud status flag).
class TNetworkLvServerInfo : public TNetworkFaceChange {
 public:
  TNetworkLvServerInfo(TNetworkViewState& state, std::string pc_id)
      : TNetworkFaceChange(state), pc_id_(std::move(pc_id)) {}
  void Update() override;

 private:
  std::string pc_id_;
};

// Whether the computer holds copies of this computer's files.
class TCloudStatusLvHasMyBackupFileInfo : public TNetworkFaceChange {
 public:
  TCloudStatusLvHasMyBackupFileInfo(TNetworkViewState& state, std::string pc_id, bool has_my_backup)
      : TNetworkFaceChange(state), pc_id_(std::move(pc_id)), has_my_backup_(has_my_backup) {}
  void Update() override;

 private:
  std::string pc_id_;
  bool has_my_backup_;
};

// A transfer to (Up) or from (Down) the computer began (+1) or ended (-1).
class TNetworkLvTransferCountInfo : public TNetworkFaceChange {
 public:
  TNetworkLvTransferCountInfo(TNetworkViewState& state, std::string pc_id, TransferSide side, int delta,
                              std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now())
      : TNetworkFaceChange(state), pc_id_(std::move(pc_id)), side_(side), delta_(delta), now_(now) {}
  void Update() override;

 private:
  std::string pc_id_;
  TransferSide side_;
  int delta_;
  std::chrono::steady_clock::time_point now_;
};

// Status bar.
class TSbMyStatusNotConnInfo : public TNetworkFaceChange {
 public:
  using TNetworkFaceChange::TNetworkFaceChange;
  void Update() override;
};
class TSbMyStatusConningInfo : public TNetworkFaceChange {
 public:
  using TNetworkFaceChange::TNetworkFaceChange;
  void Update() override;
};
class TSbMyStatusConnInfo : public TNetworkFaceChange {
 public:
  using TNetworkFaceChange::TNetworkFaceChange;
  void Update() override;
};

// Connection-problem panel, driven by the restart countdown.
class TPlNetworkConnShowInfo : public TNetworkFaceChange {
 public:
  using TNetworkFaceChange::TNetworkFaceChange;
  void Update() override;
};
class TPlNetworkConnRemainInfo : public TNetworkFaceChange {
 public:
  TPlNetworkConnRemainInfo(TNetworkViewState& state, long long remain_seconds)
      : TNetworkFaceChange(state), remain_seconds_(remain_seconds) {}
  void Update() override;

 private:
  long long remain_seconds_;
};
class TPlNetworkConnHideInfo : public TNetworkFaceChange {
 public:
  using TNetworkFaceChange::TNetworkFaceChange;
  void Update() override;
};

}  // namespace hw
