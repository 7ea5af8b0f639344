#include "net/cycle/search_server_run.h"

#include "net/election/master_thread_state.h"

namespace hw {

void TLanSearchServer::Update() {
  // The broadcast reaches this computer too, which is how it pings itself;
  // the datagram endpoint joins here with the rest of LAN discovery.
  PingSelf();
  MasterThreadState->SetWaitPingTime(5);
}

}  // namespace hw
