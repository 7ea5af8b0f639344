/*
 * Carries out the outgoing election commands and dispatches incoming ones. An outgoing command
 * connects, builds its exchange's handle, copies its addresses into it, sends the handle's command
 * word and runs it. On the other end, TMasterAcceptSocket first sends its own PcID, which
 * ConnectTo checks, then uses the command word to pick the matching Accept handle.
 */
#include "net/election/conn_send_msgs.h"

#include "core/util/net_identity.h"
#include "net/election/master_queues.h"
#include "net/identity/group_secret.h"
#include "net/identity/pc_info.h"
#include "net/tcp/my_socket_util.h"
#include "net/tcp/my_tcp_conn.h"

namespace hw {

// The socket moves into the queued command, so the listener keeps no handle to it.
void TMyMasterAccept::AcceptSocket(platform::TcpSocket socket) {
  AddChange(std::make_unique<TMasterAcceptSocket>(std::move(socket)));
}

void TConnSendMsgBase::Update() {
  // No socket means the address was empty, the connection failed, or another computer answered;
  // the command then does nothing.
  std::optional<platform::TcpSocket> socket = Connect();
  if (!socket) return;
  std::unique_ptr<TConnHandle> handle = MakeHandle(*socket);
  ConfigureHandle(*handle);
  MySocketUtil::SendString(*socket, handle->getMasterConn());
  handle->Update();
}

// The addresses come from Connect, which runs first so that RemoteIp and RemotePort name the
// address actually used.
void TConnSendMsgBase::ConfigureHandle(TConnHandle& handle) {
  handle.RemovePcID = RemotePcID;
  handle.LocalIp = LocalIp;
  handle.LocalPort = LocalPort;
  handle.RemoveIp = RemoteIp;
  handle.RemovePort = RemotePort;
}

std::optional<platform::TcpSocket> TConnSendMsgBase::ConnectTo(const std::string& ip, const std::string& port) {
  if (ip.empty() || port.empty()) return std::nullopt;
  TMyTcpConn conn;
  conn.SetConnSocket(ip, port);
  conn.SetConnType("SearchServer");
  conn.SetGroupSecret(NetGroupSecret);
  if (!conn.Conn()) return std::nullopt;
  std::optional<platform::TcpSocket> socket = conn.TakeSocket();
  if (!socket) return std::nullopt;
  // Another computer at that address is treated as absent.
  if (MySocketUtil::RevData(*socket) != RemotePcID) return std::nullopt;
  // Recorded only on success, so a failed LAN attempt leaves no address behind when the public one
  // is tried.
  RemoteIp = ip;
  RemotePort = port;
  return socket;
}

std::optional<platform::TcpSocket> TLanConnSendPingMsg::Connect() {
  const TPcInfoValues self = PcInfo->get();
  LocalIp = self.LanIp;
  LocalPort = self.LanPort;
  return ConnectTo(RemoteLanIp, RemoteLanPort);
}

std::unique_ptr<TConnHandle> TLanConnSendPingMsg::MakeHandle(platform::TcpSocket& socket) {
  return std::make_unique<TConnPingHandle>(socket);
}

std::optional<platform::TcpSocket> TInternetConnSendMsg::Connect() {
  const TPcInfoValues self = PcInfo->get();
  // The LAN address is tried only when CheckIpLan places it on this computer's LAN; if that fails,
  // the public address is tried, and the local address reported matches the path taken.
  if (MyParseHost::CheckIpLan(RemoteLanIp, self.LanIp)) {
    if (auto socket = ConnectTo(RemoteLanIp, RemoteLanPort)) {
      IsLanConn = true;
      LocalIp = self.LanIp;
      LocalPort = self.LanPort;
      return socket;
    }
  }
  if (auto socket = ConnectTo(RemoteInternetIp, RemoteInternetPort)) {
    IsInternetConn = true;
    LocalIp = self.InternetIp;
    LocalPort = self.InternetPort;
    return socket;
  }
  return std::nullopt;
}

std::unique_ptr<TConnHandle> TInternetConnSendPingMsg::MakeHandle(platform::TcpSocket& socket) {
  return std::make_unique<TConnPingHandle>(socket);
}

std::unique_ptr<TConnHandle> TInternetConnSendReachMsg::MakeHandle(platform::TcpSocket& socket) {
  return std::make_unique<TConnReachHandle>(socket);
}

std::optional<platform::TcpSocket> TConnSendBeMasterMsg::Connect() {
  const TPcInfoValues self = PcInfo->get();
  LocalIp = self.LanIp;
  LocalPort = self.LanPort;
  return ConnectTo(RemoteIp_, RemotePort_);
}

std::unique_ptr<TConnHandle> TConnSendBeMasterMsg::MakeHandle(platform::TcpSocket& socket) {
  return std::make_unique<TConnBeMasterHandle>(socket);
}

void TMasterAcceptSocket::Update() {
  MySocketUtil::SendString(TcpSocket, PcInfo->PcID());
  const std::string command = MySocketUtil::RevData(TcpSocket);
  std::unique_ptr<TConnHandle> handle;
  if (command == "Ping") {
    handle = std::make_unique<TAcceptPingHandle>(TcpSocket);
  } else if (command == "BeMaster") {
    handle = std::make_unique<TAcceptBeMasterHandle>(TcpSocket);
  } else if (command == "CheckReach") {
    handle = std::make_unique<TAcceptReachHandle>(TcpSocket);
  } else if (command == "Advance") {
    handle = std::make_unique<TAcceptAdvanceHandle>(TcpSocket);
  }
  // Any other word leaves no handle, so the connection ends without an exchange.
  if (handle) handle->Update();
}

}  // namespace hw
