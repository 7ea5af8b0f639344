/*
 * Tests JsonUtil::getJsonStr and SetJsobStr on a TPublishedProps whose Describe hands each
 * property to a PropertyVisitor. Encoding writes every property as a JSON string in Describe
 * order. Decoding reads members by name in any order and leaves the whole object untouched when
 * the text is invalid. A property whose value fails to convert keeps its value while the others
 * are still read.
 */
#include "net/msg/json_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace hw {
namespace {

// One property of each kind, with values that are not the defaults, so a
// decoder that touches a property it should leave alone is seen.
class Sample : public TPublishedProps {
 public:
  std::string iName = "keep";
  std::int32_t iCount = 7;
  std::int64_t iSize = 8;
  bool iFlag = true;
  double iTime = 9.5;

  // The base Describe runs first, so any inherited properties come before these.
  void Describe(PropertyVisitor& visitor) override {
    TPublishedProps::Describe(visitor);
    visitor.Text("Name", iName);
    visitor.Int32("Count", iCount);
    visitor.Int64("Size", iSize);
    visitor.Boolean("Flag", iFlag);
    visitor.DayCount("Time", iTime);
  }
};

// Compares with Sample's initial values; the label names the failing case.
void ExpectUntouched(const Sample& s, const std::string& label) {
  EXPECT_EQ(s.iName, "keep") << label;
  EXPECT_EQ(s.iCount, 7) << label;
  EXPECT_EQ(s.iSize, 8) << label;
  EXPECT_TRUE(s.iFlag) << label;
  EXPECT_EQ(s.iTime, 9.5) << label;
}

// Decodes into a fresh Sample, so any property the decoder leaves alone still shows its initial
// value.
Sample Decoded(std::string_view text) {
  Sample s;
  JsonUtil::SetJsobStr(s, text);
  return s;
}

TEST(JsonEncode, WritesEveryKindAsAStringInDeclarationOrder) {
  Sample s;
  s.iName = "n";
  s.iCount = -5;
  s.iSize = std::numeric_limits<std::int64_t>::min();
  s.iFlag = false;
  s.iTime = 45000.5;
  EXPECT_EQ(JsonUtil::getJsonStr(s),
            R"({"Name":"n","Count":"-5","Size":"-9223372036854775808","Flag":"False","Time":"45000.5"})");
  s.iFlag = true;
  s.iTime = 0;
  EXPECT_EQ(JsonUtil::getJsonStr(s),
            R"({"Name":"n","Count":"-5","Size":"-9223372036854775808","Flag":"True","Time":"0"})");
  // 45123.333... becomes 5 integer digits and 10 decimals, which is 15 significant digits.
  s.iTime = 45123.0 + 1.0 / 3;  // 08:00, cut to 15 significant digits
  EXPECT_EQ(JsonUtil::getJsonStr(s),
            R"({"Name":"n","Count":"-5","Size":"-9223372036854775808","Flag":"True","Time":"45123.3333333333"})");
}

TEST(JsonDecode, InvalidInputChangesNothing) {
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  // The 5000 levels sit inside a member Sample does not have, so the rejection comes from the text
  // itself and not from any property.
  const std::string deep_member = R"({"Name":"x","Extra":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
  // 64 << 20 bytes of 'a' is 64 MiB before the wrapper, so the whole text is larger; it is not
  // const so it can be moved into the table.
  std::string huge = R"({"Name":")" + std::string((std::size_t{64} << 20), 'a') + R"("})";
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"garbage", "not json"},
      {"truncated", R"({"Name":"x")"},
      {"array", R"([{"Name":"x"}])"},
      {"string", R"("Name")"},
      {"trailing text", R"({"Name":"x"} extra)"},
      {"deep array", deep},
      {"deep member", deep_member},
      {"over 64 MiB", std::move(huge)},
      {"invalid UTF-8", "{\"Name\":\"\xff\"}"},
  };
  for (const auto& c : cases) ExpectUntouched(Decoded(c.text), c.label);
}

TEST(JsonDecode, MissingOrEmptyMembersReadAsDefaults) {
  // Both an absent member and an empty string reset the property to its default, unlike invalid
  // text, which changes nothing.
  for (const char* text : {"{}", R"({"Name":"","Count":"","Size":"","Flag":"","Time":""})"}) {
    const Sample s = Decoded(text);
    EXPECT_EQ(s.iName, "") << text;
    EXPECT_EQ(s.iCount, 0) << text;
    EXPECT_EQ(s.iSize, 0) << text;
    EXPECT_FALSE(s.iFlag) << text;
    EXPECT_EQ(s.iTime, 0.0) << text;  // the day-count origin, 1899-12-30
  }
}

TEST(JsonDecode, AFailedConversionKeepsThatPropertyAndGoesOn) {
  // "abc" for Count and "maybe" for Flag fail alone; the members after them are still read.
  const Sample s = Decoded(R"({"Name":"n","Count":"abc","Size":"12","Flag":"maybe","Time":"1.5"})");
  EXPECT_EQ(s.iName, "n");
  EXPECT_EQ(s.iCount, 7);
  EXPECT_EQ(s.iSize, 12);
  EXPECT_TRUE(s.iFlag);
  EXPECT_EQ(s.iTime, 1.5);

  // 2147483648 is one past the Int32 maximum, 9223372036854775808 one past the Int64 maximum, and
  // 1e999 overflows a double, so each keeps its value.
  const Sample overflow = Decoded(R"({"Count":"2147483648","Size":"9223372036854775808","Time":"1e999"})");
  EXPECT_EQ(overflow.iCount, 7);
  EXPECT_EQ(overflow.iSize, 8);
  EXPECT_EQ(overflow.iTime, 9.5);
  EXPECT_EQ(Decoded(R"({"Count":"-2147483648"})").iCount, std::numeric_limits<std::int32_t>::min());
}

TEST(JsonDecode, BooleansAcceptWordsAnyCaseAndIntegers) {
  const struct {
    const char* value;
    bool read;
  } cases[] = {{"True", true},  {"true", true},   {"TRUE", true}, {"False", false}, {"false", false},
               {"-1", true},    {"1", true},      {"2", true},    {"0", false},     {"", false}};
  for (const auto& c : cases) {
    Sample s;
    // Starts opposite to the expected result, so a decode that did nothing fails.
    s.iFlag = !c.read;
    JsonUtil::SetJsobStr(s, std::string(R"({"Flag":")") + c.value + "\"}");
    EXPECT_EQ(s.iFlag, c.read) << c.value;
  }
}

TEST(JsonDecode, NonStringValuesAreReadAsTheirText) {
  // Numbers and true are converted from their JSON text as if they were strings.
  const Sample s = Decoded(R"({"Name":12.5,"Count":5,"Size":-6,"Flag":true,"Time":2.25})");
  EXPECT_EQ(s.iName, "12.5");
  EXPECT_EQ(s.iCount, 5);
  EXPECT_EQ(s.iSize, -6);
  EXPECT_TRUE(s.iFlag);
  EXPECT_EQ(s.iTime, 2.25);

  EXPECT_EQ(Decoded(R"({"Name":null})").iName, "");
  // An object value is stored as its compact JSON text.
  EXPECT_EQ(Decoded(R"({"Name":{"a":[1,"b"]}})").iName, R"({"a":[1,"b"]})");
  EXPECT_FALSE(Decoded(R"({"Flag":false})").iFlag);
}

TEST(JsonDecode, ExtraMembersAreIgnoredAndOrderDoesNotMatter) {
  // The escaped slash "\/" decodes to "/".
  const Sample s = Decoded(R"({"Time":"3.5","Unknown":"x","Name":"a\/b","Count":"4","Size":"5","Flag":"False"})");
  EXPECT_EQ(s.iName, "a/b");
  EXPECT_EQ(s.iCount, 4);
  EXPECT_EQ(s.iSize, 5);
  EXPECT_FALSE(s.iFlag);
  EXPECT_EQ(s.iTime, 3.5);
}

TEST(JsonDecode, DayCountAcceptsEitherDecimalSeparator) {
  // Older peers wrote their regional separator.
  EXPECT_EQ(Decoded(R"({"Time":"45000,5"})").iTime, 45000.5);
  EXPECT_EQ(Decoded(R"({"Time":"45000.5"})").iTime, 45000.5);
}

TEST(JsonCodec, RoundTripsAwkwardValues) {
  Sample s;
  s.iName = "\"quoted\" C:\\dir/sub\n\t\x01<Split> \xc3\xa9";
  s.iCount = std::numeric_limits<std::int32_t>::max();
  s.iSize = std::numeric_limits<std::int64_t>::max();
  s.iFlag = false;
  // Exact equality of the double needs the written text to reproduce the value; it has 12
  // significant digits, within the 15 that are written.
  s.iTime = 45123.5123456;
  Sample read;
  JsonUtil::SetJsobStr(read, JsonUtil::getJsonStr(s));
  EXPECT_EQ(read.iName, s.iName);
  EXPECT_EQ(read.iCount, s.iCount);
  EXPECT_EQ(read.iSize, s.iSize);
  EXPECT_EQ(read.iFlag, s.iFlag);
  EXPECT_EQ(read.iTime, s.iTime);
}

}  // namespace
}  // namespace hw
