// The connecting side of one connection: connect, wait for the greeting
// (retrying a bad one), announce edition and type, and wait for "OK". The
// connection owns the socket it opens; after a successful Conn the caller
// takes it with TakeSocket. One attempt per object; not thread-safe.
#pragma once

#include <optional>
#include <string>

#include "net/tcp/conn_proof.h"
#include "net/tcp/tcp_timings.h"
#include "platform/tcp_socket.h"

namespace hw {

class TMyTcpConn {
 public:
  TMyTcpConn() = default;

  // Remote address (dotted or a host name) and port, as the settings hold them.
  void SetConnSocket(const std::string& Ip, const std::string& Port);
  void SetConnSocket(const std::string& Ip, int Port);
  void SetConnType(const std::string& ConnType) { this->ConnType = ConnType; }
  // When the source gives a secret, the connection information carries a proof of it.
  void SetGroupSecret(GroupSecretSource secret) { group_secret_ = std::move(secret); }
  void SetTimings(const TTcpTimings& timings) { timings_ = timings; }

  // True when the acceptor took the edition and type; the socket is then ready
  // for that type's exchange. False ends with no socket held. Never throws.
  bool Conn();

  // The connected socket after a successful Conn; nullopt otherwise or when taken.
  std::optional<platform::TcpSocket> TakeSocket();

  int getConnTime() const { return ConnTime; }

 private:
  bool Handshake();

  std::optional<platform::TcpSocket> TcpSocket;
  int ConnTime = 0;  // greetings retried so far
  int ConnEdiiton = TTcpConnInfo::kConnEdiiton;
  std::string ConnType;
  std::string ip_;
  int port_ = 0;
  GroupSecretSource group_secret_;
  TTcpTimings timings_;
};

}  // namespace hw
