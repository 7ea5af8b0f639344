/*
 * Each command keeps what its server method needs and hands it over when a handler thread runs
 * Update; the server is held by reference, so it must outlive its queued commands.
 */
#include "net/route/server_changes.h"

#include <utility>

#include "net/route/my_server.h"

namespace hw {

TAcceptClientSocket::TAcceptClientSocket(TMyServer& server, platform::TcpSocket socket, std::string peer_address,
                                         std::uint64_t conn_id)
    : server_(server), TcpSocket(std::move(socket)), peer_address_(std::move(peer_address)), conn_id_(conn_id) {}

void TAcceptClientSocket::Update() {
  server_.AcceptClient(std::move(TcpSocket), std::move(peer_address_), conn_id_);
}

TClientLostConn::TClientLostConn(TMyServer& server, std::string pc_id, std::uint64_t conn_id)
    : server_(server), PcID(std::move(pc_id)), conn_id_(conn_id) {}

// The connection number lets ClientLost ignore a report about a connection already replaced for
// that PcID.
void TClientLostConn::Update() { server_.ClientLost(PcID, conn_id_); }

void TRestartServer::Update() { server_.ClearClients(); }

}  // namespace hw
