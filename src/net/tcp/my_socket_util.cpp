#include "net/tcp/my_socket_util.h"

#include <algorithm>
#include <thread>

#include "core/process/process_flags.h"

namespace hw::MySocketUtil {
namespace {

using platform::ReadResult;

bool EndsWithMarker(std::string_view text) { return text.ends_with(kLongLineMarker); }

std::string ReceiveLine(platform::TcpSocket& socket, std::chrono::milliseconds first_byte_wait) {
  std::string line;
  if (socket.ReadLine(line, first_byte_wait, kMaxLineBytes, &IsSocketStop) != ReadResult::Ok) return {};
  // Only a marker at the very end was added by the sender; one inside the text is the text's own.
  if (EndsWithMarker(line)) line.resize(line.size() - kLongLineMarker.size());
  return line;
}

}  // namespace

std::size_t SendString(platform::TcpSocket& socket, std::string_view text) {
  if (text.size() > kMaxLineBytes || text.find("\r\n") != std::string_view::npos) return 0;
  std::string line(text);
  // A text that ends with the marker by itself gets one more, so that the
  // receiver's stripping gives it back whole; older receivers strip it too.
  if (text.size() == kMagicLineBytes || EndsWithMarker(text)) line += kLongLineMarker;
  line += "\r\n";
  return socket.SendAll(line) ? line.size() : 0;
}

std::string RevString(platform::TcpSocket& socket) {
  return ReceiveLine(socket, std::chrono::milliseconds::max());
}

std::string RevData(platform::TcpSocket& socket) { return RevData(socket, kDefaultWait); }

std::string RevData(platform::TcpSocket& socket, int WaitTime) {
  return RevData(socket, std::chrono::seconds(std::max(WaitTime, 0)));
}

std::string RevData(platform::TcpSocket& socket, std::chrono::milliseconds wait) {
  return ReceiveLine(socket, wait);
}

std::string RevBusyData(platform::TcpSocket& socket) {
  const auto start = std::chrono::steady_clock::now();
  std::string line = RevData(socket, kBusyWait);
  if (!line.empty()) return line;
  socket.Shutdown();
  // Keeps a caller that retries at once from hammering a busy peer.
  while (!IsSocketStop && std::chrono::steady_clock::now() - start < kBusyMinSpan) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

std::int64_t RevBuf(platform::TcpSocket& socket, char* buffer, std::size_t size) {
  std::size_t got = 0;
  if (socket.ReadSome(buffer, size, got, kDefaultWait, &IsSocketStop) != ReadResult::Ok) return -1;
  return static_cast<std::int64_t>(got);
}

}  // namespace hw::MySocketUtil
