/*
 * Produces compact JSON strings and objects: plain ASCII is copied straight through, and other
 * text is decoded leniently and escaped character by character.
 */
#include "net/msg/json_writer.h"

#include "core/util/utf8_text.h"

namespace hw {
namespace {

void AppendEscaped(std::string& out, char32_t c) {
  constexpr char kHex[] = "0123456789ABCDEF";
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '/': out += "\\/"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    // "<Split>" lists are joined from encoded texts; a raw "<" inside a value
    // (a file name may hold one) could otherwise forge a separator.
    case '<': out += "\\u003C"; return;
    default: break;
  }
  if (c < 0x20) {
    out += "\\u00";
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0xF]);
    return;
  }
  utf8::AppendCodePoint(out, c);
}

bool IsPlainAscii(std::string_view text) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\' || c == '/' || c == '<') return false;
  }
  return true;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  // The fast path applies only when no byte needs escaping or decoding; its checks match the
  // escaped set above.
  if (IsPlainAscii(text)) {
    out.append(text);
  } else {
    for (const char32_t c : utf8::DecodeLenient(text)) AppendEscaped(out, c);
  }
  out.push_back('"');
}

void JsonObjectWriter::Add(std::string_view name, std::string_view value) {
  // text_ starts as "{", so a comma is needed only once a member has been written; Text adds the
  // closing brace without changing text_.
  if (text_.size() > 1) text_.push_back(',');
  AppendJsonString(text_, name);
  text_.push_back(':');
  AppendJsonString(text_, value);
}

}  // namespace hw
