// The status bar's download and upload speed texts, as face commands on the
// network view state, and the poster the speed thread uses to send them
// through the main window's face front. Commands belong to one queue at a time.
#pragma once

#include <string>

#include "ui/model/network_face_commands.h"
#include "ui/model/transfer_speed_face_thread.h"

namespace hw {

class TDownSpeedChangeInfo : public TNetworkFaceChange {
 public:
  TDownSpeedChangeInfo(TNetworkViewState& state, std::string text)
      : TNetworkFaceChange(state), text_(std::move(text)) {}
  void Update() override;

 private:
  std::string text_;
};

class TUpSpeedChangeInfo : public TNetworkFaceChange {
 public:
  TUpSpeedChangeInfo(TNetworkViewState& state, std::string text)
      : TNetworkFaceChange(state), text_(std::move(text)) {}
  void Update() override;

 private:
  std::string text_;
};

// Posts the down then the up text through MyMainFormFace (dropped while there
// is none). `state` must outlive the speed thread's use of the poster.
TTransferSpeedFaceThread::SpeedPoster MakeStatusBarSpeedPoster(TNetworkViewState& state);

}  // namespace hw
