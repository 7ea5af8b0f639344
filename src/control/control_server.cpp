/*
 * Serves control requests on one thread, one client at a time: Accept waits in 100 ms slices so
 * stop_ is seen soon after Stop, then one line is read, dispatched, and one reply line written.
 */
#include "control/control_server.h"

#include <optional>

#include "platform/local_socket.h"

namespace hw::control {

namespace {
constexpr auto kAcceptSlice = std::chrono::milliseconds(100);
// A client has this long to send its request line.
constexpr auto kRequestTimeout = std::chrono::seconds(5);
}  // namespace

ControlServer::ControlServer(std::string socket_path, const ControlDispatcher& dispatcher)
    : socket_path_(std::move(socket_path)), dispatcher_(dispatcher) {}

ControlServer::~ControlServer() { Stop(); }

bool ControlServer::Start() {
  auto listener = platform::LocalListener::Listen(socket_path_);
  if (!listener) return false;
  stop_ = false;
  // The listener is moved into the thread, so it lives exactly as long as the serving loop.
  thread_ = std::thread([this, l = std::move(*listener)]() mutable {
    while (!stop_) {
      auto client = l.Accept(kAcceptSlice);
      if (!client) continue;
      auto line = client->ReadLine(kRequestTimeout, kMaxLineBytes);
      // A client that sends no line in time still gets an error reply.
      Json reply = line ? dispatcher_.DispatchLine(*line) : ErrorReply("No request line received");
      client->WriteAll(reply.dump() + "\n");
    }
  });
  return true;
}

// Calling Stop again, or without Start, only sets the flag.
void ControlServer::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace hw::control
