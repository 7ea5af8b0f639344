// Where an accepted connection goes once its handshake passed: one handler per
// connection type, each taking ownership of the socket. A plain value type;
// the handlers run on the listener's handler threads and must return soon.
#pragma once

#include <functional>
#include <string_view>

#include "platform/tcp_socket.h"

namespace hw {

using TTcpAcceptHandler = std::function<void(platform::TcpSocket)>;

struct TTcpAcceptRouter {
  TTcpAcceptHandler SearchServer;  // discovery and election exchanges
  TTcpAcceptHandler Server;        // a client joins this computer as its master
  TTcpAcceptHandler UploadFile;    // the peer uploads; this side receives
  TTcpAcceptHandler DownloadFile;  // the peer downloads; this side sends

  // The handler of `ConnType`; null for an unknown type or a missing handler.
  const TTcpAcceptHandler* Find(std::string_view ConnType) const {
    const TTcpAcceptHandler* handler = nullptr;
    if (ConnType == "SearchServer") handler = &SearchServer;
    else if (ConnType == "Server") handler = &Server;
    else if (ConnType == "UploadFile") handler = &UploadFile;
    else if (ConnType == "DownloadFile") handler = &DownloadFile;
    return handler != nullptr && *handler ? handler : nullptr;
  }
};

}  // namespace hw
