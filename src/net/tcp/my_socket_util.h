// Framed text lines on a connected TCP socket: each line ends with "\r\n"; a
// receive ends empty on a time-out, a broken connection or when IsSocketStop is
// set, so to every caller an empty line and a lost connection are the same.
//
// Text on the wire is UTF-8: every computer of a group uses the same fixed code
// page, and UTF-8 loses nothing. The 510-byte rule below counts bytes.
// Thread-safe as far as the socket is: one thread per socket at a time.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tcp_socket.h"

namespace hw::MySocketUtil {

// A line of exactly 510 bytes travels with this marker appended (peers expect
// it); the receiver drops it again.
inline constexpr std::string_view kLongLineMarker = "</Error_Mark_RevStr>";
inline constexpr std::size_t kMagicLineBytes = 510;
// A longer line is taken for a broken connection rather than buffered on.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024 * 1024;

inline constexpr std::chrono::seconds kDefaultWait{60};
inline constexpr std::chrono::seconds kBusyWait{5};
inline constexpr std::chrono::seconds kBusyMinSpan{2};

// Sends `text` as one line; returns the bytes put on the wire (0 on failure).
// A text holding "\r\n" or longer than kMaxLineBytes is refused (0): it would
// split into several lines or be refused by every receiver.
std::size_t SendString(platform::TcpSocket& socket, std::string_view text);

// Receives one line without a time limit (a stop or a broken connection still
// ends it).
std::string RevString(platform::TcpSocket& socket);

// Receives one line, waiting at most the given time for it to begin.
std::string RevData(platform::TcpSocket& socket);
std::string RevData(platform::TcpSocket& socket, int WaitTime);  // whole seconds
std::string RevData(platform::TcpSocket& socket, std::chrono::milliseconds wait);

// RevData with kBusyWait; when that yields nothing, shuts the socket down and
// returns empty no sooner than kBusyMinSpan after the call began (sooner on stop).
std::string RevBusyData(platform::TcpSocket& socket);

// Waits up to kDefaultWait for data and returns what one read gives, at most
// `size` bytes (buffered line bytes first); -1 on time-out, broken connection or stop.
std::int64_t RevBuf(platform::TcpSocket& socket, char* buffer, std::size_t size);

}  // namespace hw::MySocketUtil
