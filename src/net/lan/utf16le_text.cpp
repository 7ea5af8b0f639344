/*
 * Converts between the program's UTF-8 text and the little-endian UTF-16 bytes of LAN datagrams;
 * encoding goes through lenient UTF-8 decoding, while decoding pairs surrogates by hand.
 */
#include "net/lan/utf16le_text.h"

#include "core/util/utf8_text.h"

namespace hw::Utf16Le {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char16_t UnitAt(std::string_view bytes, std::size_t index) {
  const auto low = static_cast<unsigned char>(bytes[2 * index]);
  const auto high = static_cast<unsigned char>(bytes[2 * index + 1]);
  // Byte 2i is the low half and byte 2i+1 the high half: bytes 0x41 0x00 give U+0041.
  return static_cast<char16_t>(low | (high << 8));
}

}  // namespace

std::string FromUtf8(std::string_view text) {
  const std::u16string units = utf8::ToUtf16(utf8::DecodeLenient(text));
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::string ToUtf8(std::string_view bytes) {
  const std::size_t count = bytes.size() / 2;
  std::string text;
  text.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t unit = UnitAt(bytes, i);
    if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(UnitAt(bytes, i + 1))) {
      const char16_t low = UnitAt(bytes, ++i);
      // A pair yields 0x10000 plus ten bits from each unit: D83D DE00 gives 0x10000 + (0x3D << 10)
      // + 0x200 = 0x1F600.
      utf8::AppendCodePoint(text, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      utf8::AppendCodePoint(text, kReplacement);
    } else {
      utf8::AppendCodePoint(text, unit);
    }
  }
  return text;
}

}  // namespace hw::Utf16Le
