// Our own JSON writer, because peers expect one exact text: compact objects of
// string values, "/" escaped, other control characters as upper-case \u00XX.
// Not thread-safe; use one writer per text.
#pragma once

#include <string>
#include <string_view>

namespace hw {

// Appends `text` as a quoted JSON string. Valid UTF-8 passes unchanged; a byte
// that starts no valid sequence is written as the character of the same value,
// so the result is always text a JSON reader accepts.
void AppendJsonString(std::string& out, std::string_view text);

// Builds one object member by member, in the order added.
class JsonObjectWriter {
 public:
  void Add(std::string_view name, std::string_view value);
  std::string Text() const { return text_ + "}"; }

 private:
  std::string text_ = "{";
};

}  // namespace hw
