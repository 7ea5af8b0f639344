/*
 * Splits texts at a separator, or walks a list of NUL-terminated strings.
 */
#include "core/util/split_text.h"

namespace hw::MySplitStr {

std::vector<std::string> getList(std::string_view s, std::string_view separator) {
  std::vector<std::string> pieces;
  if (separator.empty()) {
    if (!s.empty()) pieces.emplace_back(s);
    return pieces;
  }
  std::size_t start = 0;
  // Using <= lets a text that ends in the separator finish with an empty piece, which is then
  // dropped.
  while (start <= s.size()) {
    const auto end = s.find(separator, start);
    const std::string_view piece = s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!piece.empty()) pieces.emplace_back(piece);
    if (end == std::string_view::npos) break;
    start = end + separator.size();
  }
  return pieces;
}

std::string GetDriveString(std::string_view list, std::size_t index) {
  std::size_t start = 0;
  for (std::size_t i = 0; start < list.size(); ++i) {
    auto end = list.find('\0', start);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view item = list.substr(start, end - start);
    // The empty item is the list's terminator, so any larger index yields an empty result.
    if (item.empty()) break;
    if (i == index) return std::string(item);
    start = end + 1;
  }
  return {};
}

}  // namespace hw::MySplitStr
