/*
 * Opens the connecting side of a connection: it connects, waits for the acceptor's "OK" greeting
 * with retries, sends the connection information (signed when a group secret exists), and waits
 * for the acceptor's "OK".
 */
#include "net/tcp/my_tcp_conn.h"

#include <charconv>
#include <exception>
#include <thread>

#include "core/process/process_flags.h"
#include "net/tcp/my_socket_util.h"

namespace hw {

void TMyTcpConn::SetConnSocket(const std::string& Ip, const std::string& Port) {
  int port = 0;
  const auto [end, error] = std::from_chars(Port.data(), Port.data() + Port.size(), port);
  // A port text that is not wholly decimal becomes port 0.
  SetConnSocket(Ip, error == std::errc() && end == Port.data() + Port.size() ? port : 0);
}

void TMyTcpConn::SetConnSocket(const std::string& Ip, int Port) {
  ip_ = Ip;
  port_ = Port;
}

bool TMyTcpConn::Conn() {
  try {
    if (Handshake()) return true;
  } catch (const std::exception&) {
    // Failures here are reported by the result, like every network call.
  }
  TcpSocket.reset();
  return false;
}

bool TMyTcpConn::Handshake() {
  for (;;) {
    TcpSocket = platform::TcpSocket::Connect(ip_, port_, timings_.connect_limit, &IsSocketStop);
    if (!TcpSocket) return false;
    // This is checked after each connect: with 20 retries, greetings are read on attempts 0 to 19,
    // and the next connect gives up.
    if (ConnTime >= timings_.greeting_retries) return false;

    const std::string greeting = MySocketUtil::RevData(*TcpSocket, timings_.greeting_wait);
    if (greeting == "OK") break;
    TcpSocket.reset();
    if (IsSocketStop) return false;
    std::this_thread::sleep_for(timings_.retry_pause);
    ++ConnTime;
  }

  TTcpConnInfo info;
  info.ConnEdiiton = ConnEdiiton;
  info.ConnType = ConnType;
  if (const std::string secret = CurrentGroupSecret(group_secret_); !secret.empty()) {
    SignConnInfo(info, secret, UtcSecondsNow());
  }
  if (MySocketUtil::SendString(*TcpSocket, info.getMsgStr()) == 0) return false;
  return MySocketUtil::RevData(*TcpSocket, timings_.reply_wait) == "OK";
}

std::optional<platform::TcpSocket> TMyTcpConn::TakeSocket() {
  std::optional<platform::TcpSocket> taken = std::move(TcpSocket);
  // Moving out of an optional leaves it engaged with a moved-from socket; reset makes a later call
  // return nullopt.
  TcpSocket.reset();
  return taken;
}

}  // namespace hw
