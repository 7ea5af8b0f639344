/*
 * Turns the speed thread's down and up texts into two face commands on the main window's face
 * front; each command, when run, writes its text into the status bar under the network view
 * state's lock.
 */
#include "ui/model/transfer_speed_face_commands.h"

#include "core/fronts/core_fronts.h"

namespace hw {

void TDownSpeedChangeInfo::Update() {
  state_.update([this](TNetworkViewModels& views) { views.StatusBar.SetDownSpeedText(text_); });
}

void TUpSpeedChangeInfo::Update() {
  state_.update([this](TNetworkViewModels& views) { views.StatusBar.SetUpSpeedText(text_); });
}

TTransferSpeedFaceThread::SpeedPoster MakeStatusBarSpeedPoster(TNetworkViewState& state) {
  return [&state](const std::string& down_text, const std::string& up_text) {
    TMyChildFaceChange* face = MyMainFormFace;
    // With no face the texts of this tick are lost, not queued for later.
    if (face == nullptr) return;
    face->AddChange(std::make_unique<TDownSpeedChangeInfo>(state, down_text));
    face->AddChange(std::make_unique<TUpSpeedChangeInfo>(state, up_text));
  };
}

}  // namespace hw
