#include "core/change_queue/data_change.h"

namespace hw {

void TDataChangeHandleThread::HandleChange(TChangeInfo& command) {
  std::lock_guard lock(DataLock);
  command.Update();
}

TMyDataChange::~TMyDataChange() {
  // The threads use DataLock, which goes before the base destructor runs.
  ClearThread();
}

std::unique_ptr<TChangeHanldeThread> TMyDataChange::CreateHandleThread() {
  return std::make_unique<TDataChangeHandleThread>(Box(), DataLock);
}

}  // namespace hw
