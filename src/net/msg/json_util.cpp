/*
 * Maps published properties to and from JSON through two visitors handed to Describe:
 * EncodeVisitor writes every property as a string member in the order Describe visits them, and
 * DecodeVisitor reads each one back from the parsed members and converts it to the property's
 * type. Both directions rely on Describe visiting the same names with the same kinds.
 */
#include "net/msg/json_util.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

#include "core/util/number_text.h"
#include "net/msg/json_reader.h"
#include "net/msg/json_writer.h"

namespace hw::JsonUtil {
namespace {

class EncodeVisitor final : public PropertyVisitor {
 public:
  void Text(std::string_view name, std::string& value) override { writer_.Add(name, value); }
  void Int32(std::string_view name, std::int32_t& value) override { writer_.Add(name, std::to_string(value)); }
  void Int64(std::string_view name, std::int64_t& value) override { writer_.Add(name, std::to_string(value)); }
  // Booleans travel as the words True and False, which the decoder matches without regard to case.
  void Boolean(std::string_view name, bool& value) override { writer_.Add(name, value ? "True" : "False"); }
  void DayCount(std::string_view name, double& value) override { writer_.Add(name, FormatNumber(value)); }

  std::string Text() const { return writer_.Text(); }

 private:
  JsonObjectWriter writer_;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

class DecodeVisitor final : public PropertyVisitor {
 public:
  explicit DecodeVisitor(const JsonMembers& members) : members_(members) {}

  void Text(std::string_view name, std::string& value) override { value = Member(name); }

  void Int32(std::string_view name, std::int32_t& value) override {
    // Range-checks before narrowing: "3000000000" parses but exceeds int32, so the value stays
    // unchanged.
    const auto number = ParseInt(NumberText(name));
    if (number && *number >= std::numeric_limits<std::int32_t>::min() &&
        *number <= std::numeric_limits<std::int32_t>::max()) {
      value = static_cast<std::int32_t>(*number);
    }
  }

  void Int64(std::string_view name, std::int64_t& value) override {
    if (const auto number = ParseInt(NumberText(name))) value = *number;
  }

  void Boolean(std::string_view name, bool& value) override {
    // Accepts True or False in any case, then any integer: "-1" and "1" become true, "0" false,
    // and text such as "yes" leaves the value unchanged.
    const std::string text = NumberText(name);
    if (EqualsIgnoringCase(text, "True")) {
      value = true;
    } else if (EqualsIgnoringCase(text, "False")) {
      value = false;
    } else if (const auto number = ParseInt(text)) {
      value = *number != 0;  // "-1" is how most of the system writes true
    }
  }

  void DayCount(std::string_view name, double& value) override {
    if (const auto number = ParseNumber(NumberText(name))) value = *number;
  }

 private:
  std::string Member(std::string_view name) const {
    const auto found = members_.find(std::string(name));
    return found == members_.end() ? std::string() : found->second;
  }

  // Turns a missing or empty member into "0", so absent numbers and Booleans decode as zero or
  // false rather than being skipped.
  std::string NumberText(std::string_view name) const {
    std::string text = Member(name);
    return text.empty() ? std::string("0") : text;
  }

  const JsonMembers& members_;
};

}  // namespace

std::string getJsonStr(const TPublishedProps& object) {
  EncodeVisitor encoder;
  // Describe hands out writable references for the decoder's sake; the encoder only reads them.
  const_cast<TPublishedProps&>(object).Describe(encoder);
  return encoder.Text();
}

void SetJsobStr(TPublishedProps& object, std::string_view text) {
  // Text that is not a bounded JSON object leaves every property untouched; otherwise each
  // property is set or kept according to its own member.
  const auto members = ReadJsonMembers(text);
  if (!members) return;
  DecodeVisitor decoder(*members);
  object.Describe(decoder);
}

}  // namespace hw::JsonUtil
