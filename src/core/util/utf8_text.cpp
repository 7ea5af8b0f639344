/*
 * Decodes UTF-8 into code points while tolerating bad bytes, and encodes code points back into
 * UTF-8 or UTF-16. ValidSequence decides which bytes DecodeLenient accepts as one sequence.
 */
#include "core/util/utf8_text.h"

namespace hw::utf8 {
namespace {

// Length and value of the valid sequence at `text[index]`; 0 if there is none.
std::size_t ValidSequence(std::string_view text, std::size_t index, char32_t& code_point) {
  const auto lead = static_cast<unsigned char>(text[index]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, so its lead byte falls back to a single
  // code point.
  if (index + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[index + i]);
    if ((next & 0xC0) != 0x80) return 0;
    // For C3 A9, the lead byte gives 0x03 and the next byte adds 0x29 after a 6-bit shift, so the
    // value is 0xE9.
    value = (value << 6) | (next & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, below the two-byte minimum 0x80), values past
  // U+10FFFF (which leads F5..F7 produce) and UTF-16 surrogates.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code_point = value;
  return length;
}

}  // namespace

std::u32string DecodeLenient(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t index = 0;
  while (index < text.size()) {
    char32_t code_point = 0;
    std::size_t length = ValidSequence(text, index, code_point);
    if (length == 0) {
      // Only one byte is consumed, so the bytes after it are tried again as starts. An invalid
      // 0xFF becomes U+00FF, which Encode later writes as two bytes.
      code_point = static_cast<unsigned char>(text[index]);
      length = 1;
    }
    out.push_back(code_point);
    index += length;
  }
  return out;
}

void AppendCodePoint(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Encode(std::u32string_view code_points) {
  std::string out;
  out.reserve(code_points.size());
  for (const char32_t c : code_points) AppendCodePoint(out, c);
  return out;
}

std::u16string ToUtf16(std::u32string_view code_points) {
  std::u16string out;
  out.reserve(code_points.size());
  for (const char32_t c : code_points) {
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      const char32_t offset = c - 0x10000;
      // For U+1F600 the offset is 0xF600. Its top 10 bits give the high unit 0xD83D and its bottom
      // 10 bits give the low unit 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return out;
}

}  // namespace hw::utf8
