#include "net/cycle/search_server_run.h"

#include "core/util/app_paths.h"
#include "net/cycle/restart_countdown.h"
#include "net/election/master_thread_state.h"

namespace hw {

void TStandSearchServer::Update() {
  // The group web service client joins here; until then this mode works alone.
  WriteLog("The group web service is not available in this build; account " + mode_.AccountName +
           " works alone until it is.");
  PingSelf();
  MasterThreadState->SetWaitPingTime(2);
  countdown_.RunRestart();
}

}  // namespace hw
