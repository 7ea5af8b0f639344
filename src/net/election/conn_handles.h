// One election exchange on an open "SearchServer" connection. "Conn" handles
// run on the connecting side, "Accept" handles on the accepting side. Each
// lives for one exchange; not thread-safe.
#pragma once

#include <string>

#include "platform/tcp_socket.h"

namespace hw {

class TConnHandle {
 public:
  TConnHandle(platform::TcpSocket& socket) : TcpSocket(socket) {}
  virtual ~TConnHandle() = default;
  virtual void Update() = 0;
  // The command word the connecting side sends to start this exchange.
  virtual std::string getMasterConn() const { return {}; }

  std::string RemovePcID;
  std::string LocalIp, LocalPort;
  std::string RemoveIp, RemovePort;

 protected:
  platform::TcpSocket& TcpSocket;
};

// Both sides tell each other their sort information and whether they are a
// master; a yes makes the other side adopt it.
class TConnPingHandle : public TConnHandle {
 public:
  using TConnHandle::TConnHandle;
  void Update() override;
  std::string getMasterConn() const override { return "Ping"; }
};

class TAcceptPingHandle : public TConnHandle {
 public:
  using TConnHandle::TConnHandle;
  void Update() override;
};

class TConnBeMasterHandle : public TConnHandle {
 public:
  using TConnHandle::TConnHandle;
  void Update() override;
  std::string getMasterConn() const override { return "BeMaster"; }
};

class TAcceptBeMasterHandle : public TConnHandle {
 public:
  using TConnHandle::TConnHandle;
  void Update() override;
};

class TConnReachHandle : public TConnHandle {
 public:
  using TConnHandle::TConnHandle;
  void Update() override;
  std::string getMasterConn() const override { return "CheckReach"; }
};

class TAcceptReachHandle : public TConnHandle {
 public:
  using TConnHandle::TConnHandle;
  void Update() override;
};

// A computer of another network joins through this one's typed address.
class TAcceptAdvanceHandle : public TConnHandle {
 public:
  using TConnHandle::TConnHandle;
  void Update() override;
};

}  // namespace hw
