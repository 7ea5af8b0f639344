// Outgoing election exchanges, posted to MyMasterConn: each opens a
// "SearchServer" connection, checks that the expected computer answers, sends
// its command word and runs its exchange. Commands; not thread-safe themselves.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/change_queue/change_info.h"
#include "net/election/conn_handles.h"
#include "platform/tcp_socket.h"

namespace hw {

class TConnSendMsgBase : public TChangeInfo {
 public:
  explicit TConnSendMsgBase(std::string remote_pc_id) : RemotePcID(std::move(remote_pc_id)) {}
  void Update() override;

 protected:
  // The exchange's handle on `socket`.
  virtual std::unique_ptr<TConnHandle> MakeHandle(platform::TcpSocket& socket) = 0;
  // Opens the connection and checks the peer's ID; sets the addresses used.
  virtual std::optional<platform::TcpSocket> Connect() = 0;
  virtual void ConfigureHandle(TConnHandle& handle);

  // Opens a "SearchServer" connection and reads the acceptor's PcID; the socket
  // only when it is the expected computer.
  std::optional<platform::TcpSocket> ConnectTo(const std::string& ip, const std::string& port);

  std::string RemotePcID;
  std::string LocalIp, LocalPort, RemoteIp, RemotePort;
};

// Pings one address (a LAN peer, or this computer itself).
class TLanConnSendPingMsg : public TConnSendMsgBase {
 public:
  TLanConnSendPingMsg(std::string remote_pc_id, std::string lan_ip, std::string lan_port)
      : TConnSendMsgBase(std::move(remote_pc_id)), RemoteLanIp(std::move(lan_ip)), RemoteLanPort(std::move(lan_port)) {}

 protected:
  std::unique_ptr<TConnHandle> MakeHandle(platform::TcpSocket& socket) override;
  std::optional<platform::TcpSocket> Connect() override;

 private:
  std::string RemoteLanIp, RemoteLanPort;
};

// Tries the peer's LAN address when it is on this computer's LAN, then its
// public address.
class TInternetConnSendMsg : public TConnSendMsgBase {
 public:
  TInternetConnSendMsg(std::string remote_pc_id, std::string lan_ip, std::string lan_port,
                       std::string internet_ip, std::string internet_port)
      : TConnSendMsgBase(std::move(remote_pc_id)),
        RemoteLanIp(std::move(lan_ip)),
        RemoteLanPort(std::move(lan_port)),
        RemoteInternetIp(std::move(internet_ip)),
        RemoteInternetPort(std::move(internet_port)) {}

 protected:
  std::optional<platform::TcpSocket> Connect() override;

  std::string RemoteLanIp, RemoteLanPort, RemoteInternetIp, RemoteInternetPort;
  bool IsLanConn = false;
  bool IsInternetConn = false;
};

class TInternetConnSendPingMsg : public TInternetConnSendMsg {
 public:
  using TInternetConnSendMsg::TInternetConnSendMsg;

 protected:
  std::unique_ptr<TConnHandle> MakeHandle(platform::TcpSocket& socket) override;
};

class TInternetConnSendReachMsg : public TInternetConnSendMsg {
 public:
  using TInternetConnSendMsg::TInternetConnSendMsg;

 protected:
  std::unique_ptr<TConnHandle> MakeHandle(platform::TcpSocket& socket) override;
};

// Tells one computer that this one is the master.
class TConnSendBeMasterMsg : public TConnSendMsgBase {
 public:
  TConnSendBeMasterMsg(std::string remote_pc_id, std::string ip, std::string port)
      : TConnSendMsgBase(std::move(remote_pc_id)), RemoteIp_(std::move(ip)), RemotePort_(std::move(port)) {}

 protected:
  std::unique_ptr<TConnHandle> MakeHandle(platform::TcpSocket& socket) override;
  std::optional<platform::TcpSocket> Connect() override;

 private:
  std::string RemoteIp_, RemotePort_;
};

// An incoming "SearchServer" connection, posted to MyMasterAccept.
class TMasterAcceptSocket : public TChangeInfo {
 public:
  explicit TMasterAcceptSocket(platform::TcpSocket socket) : TcpSocket(std::move(socket)) {}
  void Update() override;

 private:
  platform::TcpSocket TcpSocket;
};

}  // namespace hw
