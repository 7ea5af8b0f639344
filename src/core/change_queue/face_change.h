// The face queue: one thread hands each user-interface command, in queue order,
// to a FaceSink and waits until it has run. TMyChildFaceChange is the stateless
// front each view area posts through. Thread-safe.
//
// Stopping (ClearThread or destruction) may be called on the interface thread
// while the face thread waits for it: the sink's StopWhileServing keeps serving
// (HandOffFaceSink does) until the face thread has ended.
#pragma once

#include <memory>

#include "core/change_queue/change_base.h"
#include "core/change_queue/change_handle_thread.h"
#include "core/change_queue/face_sink.h"

namespace hw {

class TFaceChangeHandleThread : public TChangeHanldeThread {
 public:
  TFaceChangeHandleThread(TChangeInfoBox& box, FaceSink& sink)
      : TChangeHanldeThread(box), sink_(sink) {}
  ~TFaceChangeHandleThread() override { Stop(); }

  void Stop() override;

 protected:
  void HandleChange(TChangeInfo& command) override { sink_.RunFaceCommand(command); }

 private:
  FaceSink& sink_;
};

class TMyFaceChange : public TMyChangeBase {
 public:
  // The sink must outlive the queue.
  explicit TMyFaceChange(FaceSink& sink);
  ~TMyFaceChange() override;

 protected:
  std::unique_ptr<TChangeHanldeThread> CreateHandleThread() override;

 private:
  FaceSink& sink_;
};

class TMyChildFaceChange {
 public:
  explicit TMyChildFaceChange(TMyFaceChange& face) : face_(face) {}

  void AddChange(ChangePtr command) { face_.AddChange(std::move(command)); }
  void InsertChange(ChangePtr command) { face_.InsertChange(std::move(command)); }

 private:
  TMyFaceChange& face_;
};

}  // namespace hw
