#include "net/cycle/search_server_run.h"

#include <memory>

#include "core/process/process_flags.h"
#include "net/election/master_queues.h"
#include "net/election/master_thread_state.h"
#include "net/lan/broadcast_endpoint.h"
#include "net/lan/lan_broadcast_changes.h"

namespace hw {

TLanSearchServer::TLanSearchServer(TRestartNetworkThread& countdown) : TSearchServerRun(countdown) {
  if (frmBroadcast == nullptr) return;
  IsEndpointOpen = frmBroadcast->BindRevMsgEvent([](const std::string& text, const std::string& source_ip) {
    // Shutdown stops the queues before this object goes.
    if (!IsSocketStop && MyMasterAccept != nullptr) MyMasterAccept->RevBroadcastStr(text, source_ip);
  });
}

TLanSearchServer::~TLanSearchServer() {
  if (frmBroadcast != nullptr) frmBroadcast->UnbindRevMsgEvent();
}

void TLanSearchServer::Update() {
  // The broadcast reaches this computer too, which is how it pings itself.
  if (IsEndpointOpen) {
    MyMasterConn->AddChange(std::make_unique<TSendLanBroadcast>());
  } else {
    PingSelf();
  }
  MasterThreadState->SetWaitPingTime(5);
}

}  // namespace hw
