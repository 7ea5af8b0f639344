/*
 * Converts between numbers and text with std::to_chars and std::from_chars, which ignore the
 * locale. Before parsing, the parsers turn what from_chars does not take, a leading "+" and a
 * decimal comma, into a form it does take. They accept a value only when the whole text is
 * consumed.
 */
#include "core/util/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace hw {

std::string FormatNumber(double value) {
  if (!std::isfinite(value) || value == 0.0) return "0";  // also folds -0
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
  return std::string(buffer.data(), result.ptr);
}

std::optional<double> ParseNumber(std::string_view text) {
  std::string normal(text);
  if (!normal.empty() && normal.front() == '+') {
    normal.erase(0, 1);
    if (!normal.empty() && normal.front() == '-') return std::nullopt;  // "+-1"
  }
  const auto comma = normal.find(',');
  if (comma != std::string::npos) {
    // Only one separator is allowed. "1,5" reads as 1.5, but "1,000.5" and "1,2,3" fail.
    if (normal.find_first_of(",.", comma + 1) != std::string::npos || normal.find('.') != std::string::npos)
      return std::nullopt;
    normal[comma] = '.';
  }
  // from_chars would take these words; a stored number never is one.
  if (normal.empty() || normal.find_first_not_of("+-.0123456789eE") != std::string::npos) return std::nullopt;
  if (normal.front() == '+') return std::nullopt;  // "+-1", "++1"
  double value = 0;
  const char* end = normal.data() + normal.size();
  const auto result = std::from_chars(normal.data(), end, value, std::chars_format::general);
  // Out-of-range values report an error through ec. Text that passes the character filter but is
  // not one number, such as "1-2", leaves ptr before end.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> ParseInt(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;  // "+-1"
  }
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes only "-" as a sign. A leading space, or a value beyond 64 bits, fails here.
  const auto result = std::from_chars(text.data(), end, value, 10);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace hw
