// UTF-8 to code points and back, for helpers that work per character (wildcards,
// the string cipher, the text digest). Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace hw::utf8 {

// Code points of the text. A byte that does not start a valid sequence stands
// for the code point of the same value, so any byte string decodes.
std::u32string DecodeLenient(std::string_view text);

void AppendCodePoint(std::string& out, char32_t code_point);

std::string Encode(std::u32string_view code_points);

// UTF-16 code units of the code points (surrogate pairs above U+FFFF).
std::u16string ToUtf16(std::u32string_view code_points);

}  // namespace hw::utf8
