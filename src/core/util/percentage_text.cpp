/*
 * Builds and reads the percentage texts of the views. The text forms come from getPercent and from
 * MySize::getFileSizeStr.
 */
#include "core/util/percentage_text.h"

#include <algorithm>

#include "core/util/number_text.h"
#include "core/util/size_text.h"

namespace hw::MyPercentage {

std::int64_t getPercent(std::int64_t done, std::int64_t total) {
  if (total <= 0) return 100;
  // 128 bits so that done * 100 cannot overflow for any byte count.
  return static_cast<std::int64_t>(static_cast<__int128>(done) * 100 / total);
}

std::string getPercentageStr(std::int64_t percentage) {
  return std::to_string(std::clamp<std::int64_t>(percentage, 0, 100)) + " %";
}

std::string getPercentageStr(std::int64_t done, std::int64_t total) {
  return getPercentageStr(getPercent(done, total));
}

std::int64_t getStrToPercentage(std::string_view text) {
  const auto position = text.find(" %");
  if (position == std::string_view::npos) return 0;
  // "25 %" gives 25. If the text before " %" is not an integer, the result is 0.
  return ParseInt(text.substr(0, position)).value_or(0);
}

std::string getCompareStr(std::int64_t done, std::int64_t total) {
  return MySize::getFileSizeStr(done) + "/" + MySize::getFileSizeStr(total);
}

}  // namespace hw::MyPercentage
