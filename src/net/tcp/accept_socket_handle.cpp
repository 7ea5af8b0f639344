/*
 * Runs the acceptor's half of the handshake on one connection: greets with "OK", reads the
 * connection-information line, checks its edition and proof, replies "OK" or "Error", and moves
 * the socket to the router's handler for its type.
 */
#include "net/tcp/accept_socket_handle.h"

#include "net/tcp/my_socket_util.h"
#include "net/tcp/tcp_conn_info.h"

namespace hw {

void TAcceptSocketHandle::Update() {
  if (MySocketUtil::SendString(TcpSocket, "OK") == 0) return;
  const std::string line = MySocketUtil::RevData(TcpSocket, context_.timings.conn_info_wait);
  if (line.empty()) return;

  const TTcpConnInfo info = TTcpConnInfo::SetMsgStr(line);
  const bool allowed = IsAllowed(info);
  if (MySocketUtil::SendString(TcpSocket, allowed ? "OK" : "Error") == 0 || !allowed) return;

  if (const TTcpAcceptHandler* handler = context_.router.Find(info.ConnType)) {
    (*handler)(std::move(TcpSocket));
  }
}

bool TAcceptSocketHandle::IsAllowed(const TTcpConnInfo& info) {
  if (info.ConnEdiiton != TTcpConnInfo::kConnEdiiton) return false;
  const std::string secret = CurrentGroupSecret(context_.group_secret);
  // With no group secret, any peer of the right edition passes without a proof.
  return secret.empty() || context_.proof_check.Accept(info, secret, UtcSecondsNow());
}

}  // namespace hw
