#include "net/msg/json_reader.h"

#include <nlohmann/json.hpp>

namespace hw {
namespace {

// Nesting depth of arrays and objects outside string literals. Good enough as a
// guard: a text it misjudges is invalid JSON and the parser refuses it anyway.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
      if (deepest > kMaxJsonDepth) return deepest;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

std::string ValueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::optional<JsonMembers> ReadJsonMembers(std::string_view text) {
  if (text.size() > kMaxJsonTextSize || NestingDepth(text) > kMaxJsonDepth) return std::nullopt;
  const auto document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return std::nullopt;  // also the "discarded" parse failure
  JsonMembers members;
  members.reserve(document.size());
  for (const auto& [name, value] : document.items()) members.emplace(name, ValueText(value));
  return members;
}

}  // namespace hw
