/*
 * Formats byte counts as size texts and reads them back for sorting. getFileSizeStr picks the
 * first unit in kUnits (largest first) that the size exceeds. It prints at most three significant
 * digits using exact integer arithmetic. getFileSize scans for the same unit suffixes and scales
 * the number back to bytes.
 */
#include "core/util/size_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "core/util/number_text.h"

namespace hw::MySize {
namespace {

struct Unit {
  std::string_view text;
  std::int64_t bytes;
};

constexpr std::array<Unit, 4> kUnits{{{" GB", 1073741824}, {" MB", 1048576}, {" KB", 1024}, {" B", 1}}};

int DigitCount(std::uint64_t value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

}  // namespace

std::string getFileSizeStr(std::int64_t size) {
  Unit unit = kUnits.back();
  for (const Unit& candidate : kUnits) {
    // No unit is exceeded by 0, by 1 or by a negative size, so those stay in " B".
    if (size > candidate.bytes) {
      unit = candidate;
      break;
    }
  }
  // Integer arithmetic keeps the truncation exact for every 64-bit size.
  const bool negative = size < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(size) : static_cast<std::uint64_t>(size);
  const auto unit_bytes = static_cast<std::uint64_t>(unit.bytes);
  const std::uint64_t whole = magnitude / unit_bytes;
  const std::uint64_t rest = magnitude % unit_bytes;
  const int decimals = std::max(0, 3 - DigitCount(whole));
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // Example: 1536 bytes picks KB, with whole 1 and rest 512. That allows two decimals, and the
  // fraction is 51200 / 1024 = 50, trimmed to "5", giving "1.5 KB".
  std::uint64_t fraction = rest * scale / unit_bytes;
  int kept = decimals;
  while (kept > 0 && fraction % 10 == 0) {
    fraction /= 10;
    --kept;
  }
  std::string text = negative && (whole != 0 || fraction != 0) ? "-" : "";
  text += std::to_string(whole);
  if (kept > 0) {
    std::string digits = std::to_string(fraction);
    text += '.';
    // Leading zeros that to_string drops come back here. 1050 bytes gives fraction 2 with two
    // decimals kept, so the text is "1.02 KB".
    text.append(static_cast<std::size_t>(kept) - digits.size(), '0');
    text += digits;
  }
  text += unit.text;
  return text;
}

std::int64_t getFileSize(std::string_view text) {
  for (const Unit& unit : kUnits) {
    // Text after the unit is ignored, so a speed text such as "1.5 MB / S" reads back as well.
    const auto position = text.find(unit.text);
    if (position == std::string_view::npos) continue;
    const std::string_view number = text.substr(0, position);
    if (unit.bytes == 1) return ParseInt(number).value_or(0);
    const std::optional<double> value = ParseNumber(number);
    if (!value) return 0;
    // Hundredths are enough: a shown size has at least one whole unit, so it has at most two
    // decimals.
    const double hundredths = std::round(*value * 100.0);
    // The whole unit, not unit div 100: "1 KB" must not sort below "1024 B".
    if (std::fabs(hundredths) > 1e20) return 0;  // far beyond any 64-bit size
    // 1e20 hundredths times 2^30 stays far inside 128 bits, so this product cannot overflow.
    const __int128 bytes = static_cast<__int128>(hundredths) * unit.bytes / 100;
    if (bytes > std::numeric_limits<std::int64_t>::max() || bytes < std::numeric_limits<std::int64_t>::min()) return 0;
    return static_cast<std::int64_t>(bytes);
  }
  return 0;
}

int compareSize(std::int64_t a, std::int64_t b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

std::string getSpeedStr(std::int64_t bytes_per_second) {
  return getFileSizeStr(bytes_per_second) + " / S";
}

}  // namespace hw::MySize
