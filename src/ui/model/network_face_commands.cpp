/*
 * Each command applies its change inside a single state_.update call, often touching two view
 * models at once: the network list together with the cloud status, or the status bar, or the
 * connection panel. Computer events pick the cloud status placement by event: coming online moves
 * the node after this computer's, going offline moves it to the end, and other events keep its
 * place. Each command carries its values from construction, so the change reflects the moment it
 * was posted.
 */
#include "ui/model/network_face_commands.h"

namespace hw {

namespace {

NetworkPcIcon IconOf(const TNetPcSummary& pc) {
  // Being the master beats the online or offline state.
  if (pc.IsServer) return NetworkPcIcon::Master;
  return pc.IsOnline ? NetworkPcIcon::Online : NetworkPcIcon::Offline;
}

}  // namespace

void TNetworkPcViewFace::Update() {
  state_.update([this](TNetworkViewModels& views) {
    switch (event_) {
      case NetPcViewEvent::Add:
      case NetPcViewEvent::Online:
        views.NetworkList.AddPc(pc_.PcID, pc_.PcName);
        break;
      // An offline report adds no network list row; only Add and Online add one.
      case NetPcViewEvent::Offline:
        break;
      case NetPcViewEvent::Changed:
        // Known computers are not "met" by a report: only listed rows follow it.
        if (views.NetworkList.Find(pc_.PcID) != nullptr) views.NetworkList.AddPc(pc_.PcID, pc_.PcName);
        break;
    }
    views.NetworkList.SetIcon(pc_.PcID, IconOf(pc_));

    // Only Online and Offline move the node; Add and Changed keep its place through SetPc.
    if (event_ == NetPcViewEvent::Online) {
      views.CloudStatus.PcOnline(pc_);
    } else if (event_ == NetPcViewEvent::Offline) {
      views.CloudStatus.PcOffline(pc_);
    } else {
      views.CloudStatus.SetPc(pc_);
    }
  });
}

void TNetworkServerOfflineFace::Update() {
  state_.update([](TNetworkViewModels& views) {
    views.NetworkList.ServerOffline();
    // Both the network list and the cloud status are reset in the same update.
    views.CloudStatus.AllOffline();
  });
}

void TNetworkLvServerInfo::Update() {
  state_.update([this](TNetworkViewModels& views) {
    views.NetworkList.SetIcon(pc_id_, NetworkPcIcon::Master);
    views.CloudStatus.SetServer(pc_id_);
  });
}

void TCloudStatusLvHasMyBackupFileInfo::Update() {
  state_.update([this](TNetworkViewModels& views) { views.CloudStatus.SetHasMyBackup(pc_id_, has_my_backup_); });
}

void TNetworkLvTransferCountInfo::Update() {
  // The time stored is taken when the command is built, not when the queue runs it.
  state_.update([this](TNetworkViewModels& views) { views.NetworkList.AddTransfer(pc_id_, side_, delta_, now_); });
}

void TSbMyStatusNotConnInfo::Update() {
  state_.update([](TNetworkViewModels& views) { views.StatusBar.SetNotConnected(); });
}

void TSbMyStatusConningInfo::Update() {
  state_.update([](TNetworkViewModels& views) { views.StatusBar.Conning(); });
}

void TSbMyStatusConnInfo::Update() {
  state_.update([](TNetworkViewModels& views) { views.StatusBar.SetConnected(); });
}

void TPlNetworkConnShowInfo::Update() {
  state_.update([](TNetworkViewModels& views) { views.ConnPanel.Show(); });
}

void TPlNetworkConnRemainInfo::Update() {
  state_.update([this](TNetworkViewModels& views) { views.ConnPanel.SetRemain(remain_seconds_); });
}

void TPlNetworkConnHideInfo::Update() {
  state_.update([](TNetworkViewModels& views) { views.ConnPanel.Hide(); });
}

}  // namespace hw
