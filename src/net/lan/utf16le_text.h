// The LAN datagram's text form: UTF-16 little-endian, two bytes per code
// unit, no terminator. Conversions from and to our UTF-8 text. Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace hw::Utf16Le {

// Bytes of `text`; a byte that is not valid UTF-8 stands for the character
// of the same value, as everywhere else in the program.
std::string FromUtf8(std::string_view text);

// UTF-8 text of `bytes`. A trailing odd byte is dropped, and a surrogate
// without its partner becomes U+FFFD, so any bytes give valid UTF-8.
std::string ToUtf8(std::string_view bytes);

}  // namespace hw::Utf16Le
