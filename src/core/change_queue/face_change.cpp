/*
 * Builds the face queue's single handler thread. Its stop-and-join goes through the sink, so a
 * stop started on the interface thread keeps serving commands.
 */
#include "core/change_queue/face_change.h"

namespace hw {

void TFaceChangeHandleThread::Stop() {
  RequestStop();
  if (IsCurrentThread() || !Joinable()) return;
  sink_.StopWhileServing([this] { Join(); });
}

TMyFaceChange::TMyFaceChange(FaceSink& sink) : sink_(sink) { AddThread(1); }

TMyFaceChange::~TMyFaceChange() { ClearThread(); }

std::unique_ptr<TChangeHanldeThread> TMyFaceChange::CreateHandleThread() {
  return std::make_unique<TFaceChangeHandleThread>(Box(), sink_);
}

}  // namespace hw
