// The long-lived objects of the transfer job area: the job queues (MyJobInfo),
// the transfer list with its face front (MyJobFace), the speed thread
// (TransferSpeedFaceThread) and the pending-notice handlers. Built, stopped
// and freed on the main thread; Transfers() and the computer hooks may be
// called from any thread while the objects live.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/model/transfer_speed_face_thread.h"

namespace hw {

class TMyJobInfo;
class TMyJobFace;
class TTransferListState;
class TTransferSpeedFaceThread;
class TPcAddPendHandling;

class TTransferJobObjects {
 public:
  // Needs the face queue (MyFaceChange); the eight roots are posted at once
  // and the speed thread starts.
  TTransferJobObjects();
  ~TTransferJobObjects();
  TTransferJobObjects(const TTransferJobObjects&) = delete;
  TTransferJobObjects& operator=(const TTransferJobObjects&) = delete;

  // Once the peer registry exists (MyNetPcInfo): the pending notices are handled.
  void RegisterMsgHandlers();
  // Where the speed texts go (MakeStatusBarSpeedPoster of the network views).
  void SetSpeedPoster(TTransferSpeedFaceThread::SpeedPoster poster);

  // Shutdown: no more pool wake-ups, the speed thread and the queue stop and
  // the notices are no longer handled.
  void Stop();

  // Registry hooks.
  void PcOnline(const std::string& pc_id);
  void PcOffline(const std::string& pc_id);

  // What "ctl transfers" prints.
  nlohmann::json Transfers() const;

  TTransferListState& List() { return *list_; }

 private:
  std::unique_ptr<TTransferListState> list_;
  std::unique_ptr<TMyJobFace> face_;
  std::unique_ptr<TTransferSpeedFaceThread> speed_;
  std::unique_ptr<TMyJobInfo> jobs_;
  std::unique_ptr<TPcAddPendHandling> pend_handling_;
};

}  // namespace hw
