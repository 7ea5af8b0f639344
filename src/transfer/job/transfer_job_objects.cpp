/*
 * Builds, wires and tears down the transfer area's objects in a fixed order. The constructor makes
 * the list state, then the face over it, posts one root row per TransferRootCaptions entry, starts
 * the speed thread and makes the job queues, publishing each through its global pointer. Teardown
 * runs Stop, then frees the objects in reverse order, clearing each global before its object goes.
 */
#include "transfer/job/transfer_job_objects.h"

#include "net/registry/my_net_pc_info.h"
#include "transfer/job/job_change_infos.h"
#include "transfer/job/my_job_info.h"
#include "transfer/job/pc_add_pend_handling.h"
#include "transfer/job/transfer_list_json.h"
#include "ui/model/transfer_face_commands.h"
#include "ui/model/transfer_list_model.h"

namespace hw {

TTransferJobObjects::TTransferJobObjects() {
  list_ = std::make_unique<TTransferListState>();
  face_ = std::make_unique<TMyJobFace>(*list_);
  MyJobFace = face_.get();
  for (const TTransferRootCaption& root : TransferRootCaptions()) {
    face_->AddChange(std::make_unique<TVirTransferRootAddInfo>(std::string(root.RootID), std::string(root.Caption)));
  }
  speed_ = std::make_unique<TTransferSpeedFaceThread>();
  TransferSpeedFaceThread = speed_.get();
  speed_->Start();
  jobs_ = std::make_unique<TMyJobInfo>();
  MyJobInfo = jobs_.get();
}

TTransferJobObjects::~TTransferJobObjects() {
  Stop();
  // The handling goes first because it holds references to the face and the registry.
  pend_handling_.reset();
  MyJobInfo = nullptr;
  jobs_.reset();
  TransferSpeedFaceThread = nullptr;
  speed_.reset();
  MyJobFace = nullptr;
  face_.reset();
  list_.reset();
}

void TTransferJobObjects::RegisterMsgHandlers() {
  // Registers at most once: a second call, or a call before the registry exists, returns without
  // doing anything.
  if (pend_handling_ || MyNetPcInfo == nullptr) return;
  pend_handling_ = std::make_unique<TPcAddPendHandling>(*MyNetPcInfo, *face_);
  pend_handling_->RegisterHandlers();
}

void TTransferJobObjects::SetSpeedPoster(TTransferSpeedFaceThread::SpeedPoster poster) {
  speed_->SetPoster(std::move(poster));
}

// The destructor runs Stop again even after an explicit call, so each step here has to bear a
// second run.
void TTransferJobObjects::Stop() {
  jobs_->IsTransfer = false;
  if (pend_handling_) pend_handling_->UnregisterHandlers();
  speed_->Stop();
  speed_->SetPoster(nullptr);
  jobs_->ClearThread();
}

void TTransferJobObjects::PcOnline(const std::string& pc_id) {
  // An empty ID is ignored; otherwise the online notice goes to both the job queues and the face.
  if (pc_id.empty()) return;
  jobs_->AddChange(std::make_unique<TTransferJobOnlineInfo>(pc_id));
  face_->AddChange(std::make_unique<TVirTransferPcOnlineInfo>(pc_id));
}

// Unlike PcOnline, going offline is handled through a handle's Update rather than the two queues.
void TTransferJobObjects::PcOffline(const std::string& pc_id) { TVirTransferPcOfflineHandle(pc_id).Update(); }

nlohmann::json TTransferJobObjects::Transfers() const { return TransferListJson(list_->Snapshot(true)); }

}  // namespace hw
