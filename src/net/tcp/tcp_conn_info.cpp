/*
 * Writes and reads the connection-information line as a flat JSON object. getMsgStr builds it by
 * hand, member by member, with every value as a JSON string. SetMsgStr parses through
 * nlohmann::json without exceptions and reads each member as text, so a sender may give the
 * edition as a string or as an integer.
 */
#include "net/tcp/tcp_conn_info.h"

#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace hw {
namespace {

// A tiny stand-in for the shared message encoder, with the same escaping
// (slash escaped, upper-case \u00XX); switch to that encoder once it exists.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '/': out += "\\/"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendMember(std::string& out, std::string_view name, std::string_view value) {
  // Only the opening brace precedes the first member, so the comma starts from the second.
  if (out.size() > 1) out += ',';
  AppendJsonString(out, name);
  out += ':';
  AppendJsonString(out, value);
}

// A member read as text: strings as they are, numbers in their JSON form.
std::string MemberText(const nlohmann::json& object, const char* name) {
  const auto member = object.find(name);
  if (member == object.end()) return {};
  if (member->is_string()) return member->get<std::string>();
  // An integer 13 reads as "13"; floats, booleans, null, arrays and objects read as empty.
  if (member->is_number_integer()) return member->dump();
  return {};
}

int ParseEdition(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing text such as "13a", or an out-of-range value, gives 0, which IsAllowed refuses.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

}  // namespace

std::string TTcpConnInfo::getMsgStr() const {
  std::string out = "{";
  AppendMember(out, "ConnEdiiton", std::to_string(ConnEdiiton));
  AppendMember(out, "ConnType", ConnType);
  if (!ConnProof.empty()) {
    AppendMember(out, "ConnNonce", ConnNonce);
    AppendMember(out, "ConnTime", ConnTime);
    AppendMember(out, "ConnProof", ConnProof);
  }
  out += '}';
  return out;
}

TTcpConnInfo TTcpConnInfo::SetMsgStr(std::string_view line) {
  TTcpConnInfo info;
  // Edition 0 stays when parsing fails, so a non-JSON line fails the edition check.
  info.ConnEdiiton = 0;
  const auto json = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return info;
  info.ConnEdiiton = ParseEdition(MemberText(json, "ConnEdiiton"));
  info.ConnType = MemberText(json, "ConnType");
  info.ConnNonce = MemberText(json, "ConnNonce");
  info.ConnTime = MemberText(json, "ConnTime");
  info.ConnProof = MemberText(json, "ConnProof");
  return info;
}

}  // namespace hw
