// Splitting texts into pieces. Thread-safe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hw::MySplitStr {

// The non-empty pieces between separators, in order ("a--b" at "-" gives a, b).
// An empty separator gives the whole text as one piece.
std::vector<std::string> getList(std::string_view s, std::string_view separator);

// The i-th (0-based) string of a list of NUL-terminated strings that ends with
// an empty one; empty when the list has fewer.
std::string GetDriveString(std::string_view list, std::size_t index);

}  // namespace hw::MySplitStr
