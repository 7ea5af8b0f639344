/*
 * Checks the state file text layer. StateDocumentText turns a document into UTF-8 text that starts
 * with an XML declaration, and ParseStateText loads text into a document and reports ok plus a
 * problem message. The cases are a round trip of awkward values in attributes and element text,
 * files in other encodings that must arrive as UTF-8, and broken text that must leave the target
 * document empty.
 */
#include "core/xml_store/state_file_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hw {
namespace {

TEST(StateFileText, ValuesSurviveASaveAndLoad) {
  // Covers whitespace at the edges, markup characters, a tab, a newline, a control byte and the
  // empty string. Each value is stored both as an attribute and as element text, because XML
  // escapes and normalises the two differently.
  const std::vector<std::string> values{
      "plain", " ", "  two sides  ", "<&>\"'", "tab\there", "line1\nline2",
      "\xC3\xBC\xE2\x9C\x93 \xF0\x9F\x93\x81",  // ü ✓ 📁
      "C:\\Users\\ann\\a.txt", "ctl\x01x", ""};
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("bc");
  for (const auto& value : values) {
    pugi::xml_node item = root.append_child("cn");
    item.append_attribute("k").set_value(value.c_str());
    item.append_child("v").text().set(value.c_str());
  }
  const std::string text = StateDocumentText(document);
  // rfind at position 0 matches only when the text begins with the declaration.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);

  pugi::xml_document loaded;
  ASSERT_TRUE(ParseStateText(text, loaded).ok);
  std::vector<std::string> keys, texts;
  for (pugi::xml_node item : loaded.child("bc").children("cn")) {
    keys.emplace_back(item.attribute("k").value());
    texts.emplace_back(item.child("v").child_value());
  }
  EXPECT_EQ(keys, values);
  EXPECT_EQ(texts, values);
}

struct EncodedFile {
  const char* name;
  std::string bytes;
  const char* expected_value;  // UTF-8
};

// Builds a little-endian UTF-16 file: a byte-order mark, then each code unit with its low byte
// first, so U+20AC becomes the bytes 0xAC, 0x20.
std::string Utf16Le(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Each file declares or implies a different encoding, and in every case the parsed value must come
// out as UTF-8.
TEST(StateFileText, FilesOfOtherToolsLoadWhateverEncodingTheyDeclare) {
  const std::vector<EncodedFile> files{
      {"utf-8 with mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><bc><v>\xC3\xA9</v></bc>",
       "\xC3\xA9"},
      {"utf-8 without declaration", "<bc><v>\xC3\xA9</v></bc>", "\xC3\xA9"},
      {"utf-16", Utf16Le(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<bc>\r\n  <v>\u00E9\u20AC</v>\r\n</bc>"),
       "\xC3\xA9\xE2\x82\xAC"},
      {"iso-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><bc><v>\xE9</v></bc>", "\xC3\xA9"},
      {"windows-1252", "<?xml version='1.0' encoding='windows-1252'?><bc><v>\xE9\x80</v></bc>",
       "\xC3\xA9\xE2\x82\xAC"},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    pugi::xml_document document;
    const StateTextParse parse = ParseStateText(file.bytes, document);
    ASSERT_TRUE(parse.ok) << parse.problem;
    EXPECT_STREQ(document.child("bc").child("v").child_value(), file.expected_value);
  }
}

// The document starts with a stale child so the test can see that a failed parse clears old
// content instead of keeping it.
TEST(StateFileText, BrokenTextIsReportedAndLeavesAnEmptyDocument) {
  for (const char* text : {"", "<bc><mbi>broken", "not xml at all", "<bc></bd>"}) {
    SCOPED_TRACE(text);
    pugi::xml_document document;
    document.append_child("stale");
    const StateTextParse parse = ParseStateText(text, document);
    EXPECT_FALSE(parse.ok);
    EXPECT_FALSE(parse.problem.empty());
    EXPECT_FALSE(document.first_child());
  }
}

}  // namespace
}  // namespace hw
