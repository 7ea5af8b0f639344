/*
 * Sends one control request as a JSON line over a local stream and waits up to `timeout` for one
 * reply line, capped at kMaxLineBytes.
 */
#include "control/control_client.h"

#include "platform/local_socket.h"

namespace hw::control {

std::optional<Json> SendControlRequest(const std::string& socket_path, const Json& request,
                                       std::chrono::milliseconds timeout) {
  auto stream = platform::LocalStream::Connect(socket_path);
  if (!stream) return std::nullopt;
  if (!stream->WriteAll(request.dump() + "\n")) return std::nullopt;
  auto line = stream->ReadLine(timeout, kMaxLineBytes);
  if (!line) return std::nullopt;
  // Parsing never throws; connect, write, read and parse failures all come back as the same
  // nullopt.
  Json reply = Json::parse(*line, nullptr, /*allow_exceptions=*/false);
  if (reply.is_discarded()) return std::nullopt;
  return reply;
}

}  // namespace hw::control
