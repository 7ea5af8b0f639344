#include "net/route/my_server.h"

#include <chrono>
#include <utility>

#include "net/msg/msg_info.h"
#include "net/msg/msgs_pc_status.h"
#include "net/msg/msgs_send_client.h"
#include "net/route/relay_rules.h"
#include "net/route/server_changes.h"
#include "net/route/server_relay_msgs.h"

namespace hw {

TMyServer::TMyServer(TServerLimits limits) : limits_(limits) {
  AddMsgFactory(std::make_unique<TServerSendMsgFactory>(*this));
  AddThread(kHandleThreadCount);
}

TMyServer::~TMyServer() {
  ClearThread();
  std::map<std::string, ClientPtr> joined;
  std::map<std::uint64_t, ClientPtr> joining;
  {
    std::lock_guard lock(Lock);
    stopping_ = true;
    joined.swap(RevClientMsgThreadHash);
    joining.swap(JoiningClientList);
  }
  // Destroyed here, outside the lock: their threads may be waiting for it.
}

void TMyServer::AcceptSocket(platform::TcpSocket socket) {
  std::string peer_address = socket.PeerAddress();
  AcceptSocket(std::move(socket), std::move(peer_address));
}

void TMyServer::AcceptSocket(platform::TcpSocket socket, std::string peer_address) {
  // Numbered in the order the listener hands connections over: a later join of
  // the same computer is the newer one, whichever handler thread runs first.
  const std::uint64_t conn_id = next_conn_id_.fetch_add(1);
  AddChange(std::make_unique<TAcceptClientSocket>(*this, std::move(socket), std::move(peer_address), conn_id));
}

void TMyServer::RestartServer() { AddChange(std::make_unique<TRestartServer>(*this)); }

std::vector<std::string> TMyServer::getClientPcIDs() const {
  std::lock_guard lock(Lock);
  std::vector<std::string> ids;
  ids.reserve(RevClientMsgThreadHash.size());
  for (const auto& [pc_id, conn] : RevClientMsgThreadHash) ids.push_back(pc_id);
  return ids;
}

void TMyServer::SetClientJoined(TClientJoinedEvent event) {
  std::lock_guard lock(event_lock_);
  client_joined_ = std::move(event);
}

void TMyServer::AcceptClient(platform::TcpSocket socket, std::string peer_address, std::uint64_t conn_id) {
  std::lock_guard lock(Lock);
  // A flood of silent connections must not cost a thread pair each.
  if (stopping_ || JoiningClientList.size() >= limits_.max_joining) return;
  TClientConnEvents& events = *this;
  auto conn = std::make_unique<TRevClientMsgThread>(events, std::move(socket), std::move(peer_address), conn_id,
                                                    limits_);
  // Started under the lock, so no restart can free it between insertion and start.
  conn->Start();
  JoiningClientList.emplace(conn_id, std::move(conn));
}

bool TMyServer::ClientJoined(TRevClientMsgThread& conn) {
  const std::string& pc_id = conn.ClientPcID();
  ClientPtr replaced;
  {
    std::lock_guard lock(Lock);
    if (stopping_) return false;
    const auto joining = JoiningClientList.find(conn.ConnId());
    if (joining == JoiningClientList.end()) return false;  // a restart let it go meanwhile
    const auto current = RevClientMsgThreadHash.find(pc_id);
    if (current != RevClientMsgThreadHash.end()) {
      // The same computer coming back replaces its old connection; a live
      // member cannot be pushed out by someone elsewhere claiming its ID, and a
      // connection accepted before the current one is a stale attempt.
      if (conn.ConnId() < current->second->ConnId()) return false;
      if (current->second->PeerAddress() != conn.PeerAddress() &&
          current->second->IsAlive(std::chrono::steady_clock::now())) {
        return false;
      }
      replaced = std::move(current->second);
      current->second = std::move(joining->second);
    } else {
      RevClientMsgThreadHash.emplace(pc_id, std::move(joining->second));
    }
    JoiningClientList.erase(joining);
  }
  // The replaced connection goes without "PcStatus_Offline": its computer is back.
  replaced.reset();
  TClientJoinedEvent event;
  {
    std::lock_guard lock(event_lock_);
    event = client_joined_;
  }
  if (event) event(pc_id);
  return true;
}

void TMyServer::ClientLine(TRevClientMsgThread& conn, std::string_view line) {
  TMsgInfo envelope;
  envelope.SetMsg(line);
  if (envelope.iMsgType == TSendClientMsg::kMsgType) {
    TSendClientMsg message;
    message.SetMsgStr(envelope.iMsgStr);
    if (RelayRules::IsRelayAllowed(conn.ClientPcID(), message.iSendMsgStr)) {
      SendToPc(message.iTargetPcID, message.iSendMsgStr);
    }
  } else if (envelope.iMsgType == TSendClientAllMsg::kMsgType) {
    TSendClientAllMsg message;
    message.SetMsgStr(envelope.iMsgStr);
    if (RelayRules::IsRelayAllowed(conn.ClientPcID(), message.iSendMsgStr)) SendToAll(message.iSendMsgStr);
  }
  // Anything else means nothing to the master and is ignored.
}

void TMyServer::ClientEnded(TRevClientMsgThread& conn) {
  AddChange(std::make_unique<TClientLostConn>(*this, conn.ClientPcID(), conn.ConnId()));
}

void TMyServer::ClientLost(const std::string& pc_id, std::uint64_t conn_id) {
  ClientPtr gone;
  {
    std::lock_guard lock(Lock);
    const auto joined = RevClientMsgThreadHash.find(pc_id);
    if (joined != RevClientMsgThreadHash.end() && joined->second->ConnId() == conn_id) {
      gone = std::move(joined->second);
      RevClientMsgThreadHash.erase(joined);
      // Queued in the same hold of the lock as the removal, so a rejoin of the
      // computer, and what it then says, reaches everyone after the offline notice.
      TPcOfflineMsg offline;
      offline.iPcID = pc_id;
      QueueToAll(std::make_shared<const std::string>(offline.getMsg()));
    } else if (const auto joining = JoiningClientList.find(conn_id); joining != JoiningClientList.end()) {
      gone = std::move(joining->second);  // never joined: nobody to tell
      JoiningClientList.erase(joining);
    }
  }
}

void TMyServer::ClearClients() {
  std::map<std::string, ClientPtr> joined;
  std::map<std::uint64_t, ClientPtr> joining;
  {
    std::lock_guard lock(Lock);
    joined.swap(RevClientMsgThreadHash);
    joining.swap(JoiningClientList);
  }
}

void TMyServer::SendToPc(const std::string& pc_id, const std::string& line) {
  if (!RelayRules::IsWireLine(line)) return;
  auto shared = std::make_shared<const std::string>(line);
  std::lock_guard lock(Lock);
  const auto target = RevClientMsgThreadHash.find(pc_id);
  if (target != RevClientMsgThreadHash.end()) target->second->AddSendMsgStr(std::move(shared));
}

void TMyServer::SendToAll(const std::string& line) {
  if (!RelayRules::IsWireLine(line)) return;
  auto shared = std::make_shared<const std::string>(line);
  std::lock_guard lock(Lock);
  QueueToAll(std::move(shared));
}

void TMyServer::QueueToAll(const TBoundedLineQueue::Line& line) {
  for (const auto& [pc_id, conn] : RevClientMsgThreadHash) conn->AddSendMsgStr(line);
}

}  // namespace hw
