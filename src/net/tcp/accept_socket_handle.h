// The acceptor's half of the handshake for one accepted connection: greeting,
// connection information, edition and group-secret check, reply, and routing
// by type. Run once on a listener handler thread; the context is shared by all
// of them and is thread-safe.
#pragma once

#include "net/tcp/conn_proof.h"
#include "net/tcp/tcp_accept_router.h"
#include "net/tcp/tcp_conn_info.h"
#include "net/tcp/tcp_timings.h"
#include "platform/tcp_socket.h"

namespace hw {

struct TTcpAcceptContext {
  TTcpAcceptRouter router;
  GroupSecretSource group_secret;
  TTcpTimings timings;
  TConnProofCheck proof_check;
};

class TAcceptSocketHandle {
 public:
  TAcceptSocketHandle(TTcpAcceptContext& context, platform::TcpSocket socket)
      : context_(context), TcpSocket(std::move(socket)) {}

  // Hands the socket to the handler of its type, or closes it.
  void Update();

 private:
  bool IsAllowed(const TTcpConnInfo& info);

  TTcpAcceptContext& context_;
  platform::TcpSocket TcpSocket;
};

}  // namespace hw
