// Reading the members of a received JSON object as texts, the way message
// decoding wants them. Bounded: oversized or deeply nested input is refused.
// Thread-safe.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hw {

// Member name → value as text: a string as it stands, null as empty text, any
// other value as its compact JSON text (a number as written, true, {...}).
using JsonMembers = std::unordered_map<std::string, std::string>;

inline constexpr std::size_t kMaxJsonTextSize = std::size_t{64} << 20;
// No message nests; the bound only keeps hostile input from exhausting the stack.
inline constexpr int kMaxJsonDepth = 64;

// nullopt when the text is not one valid JSON object, is longer than
// kMaxJsonTextSize or nests deeper than kMaxJsonDepth.
std::optional<JsonMembers> ReadJsonMembers(std::string_view text);

}  // namespace hw
