/*
 * Registers the AdvancePc handler: a joiner with a valid identity and LAN address is added to the
 * registry and then pinged through MyMasterConn.
 */
#include "net/election/election_msg_handlers.h"

#include <memory>

#include "net/election/conn_send_msgs.h"
#include "net/election/master_queues.h"
#include "net/election/peer_text_check.h"
#include "net/election/registry_posts.h"
#include "net/msg/msg_handlers.h"
#include "net/msg/msgs_advance.h"

namespace hw {

void RegisterElectionMsgHandlers() {
  MsgHandlers::Set<TAdvancePcConnMsg>([](TAdvancePcConnMsg& msg) {
    if (!IsPeerIdentity(msg.iConnPcID) || !IsPeerAddress(msg.iLanIp, msg.iLanPort)) return;
    const bool has_internet = IsPeerAddress(msg.iInternetIp, msg.iInternetPort);
    ElectionRegistry::PeerAdded(msg.iConnPcID, msg.iConnPcName);
    if (MyMasterConn == nullptr) return;
    // A public address that fails the check goes out as empty strings, which ConnectTo refuses, so
    // only the LAN path can be tried.
    MyMasterConn->AddChange(std::make_unique<TInternetConnSendPingMsg>(
        msg.iConnPcID, msg.iLanIp, msg.iLanPort, has_internet ? msg.iInternetIp : std::string(),
        has_internet ? msg.iInternetPort : std::string()));
  });
}

}  // namespace hw
