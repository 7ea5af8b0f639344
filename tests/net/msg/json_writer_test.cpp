/*
 * Tests AppendJsonString and JsonObjectWriter: the exact escape of every kind of character,
 * read-back of each escaped text through TMsgInfo, invalid UTF-8 written as the characters of its
 * bytes, and objects kept compact and in insertion order.
 */
#include "net/msg/json_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "net/msg/json_util.h"
#include "net/msg/msg_info.h"

namespace hw {
namespace {

// AppendJsonString appends the quoted text; here it starts from an empty string.
std::string Quoted(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

struct EscapeCase {
  const char* name;
  std::string text;
  std::string written;
};

// One table serves both tests, so every escape is also checked for read-back.
const EscapeCase kEscapeCases[] = {
    {"slash", "C:/a/b", R"("C:\/a\/b")"},
    {"quote", "say \"hi\"", R"("say \"hi\"")"},
    {"backslash", "C:\\a\\b", R"("C:\\a\\b")"},
    {"short escapes", "\b\t\n\f\r", R"("\b\t\n\f\r")"},
    {"other controls upper-case", std::string("\x00\x01\x0b\x1b\x1f", 5), R"("\u0000\u0001\u000B\u001B\u001F")"},
    {"delete and space unchanged", "a \x7f", "\"a \x7f\""},
    {"non-ASCII unchanged", "Caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x93\x81", "\"Caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x93\x81\""},
    {"less-than escaped", "a<Split>b", R"("a\u003CSplit>b")"},
    {"empty", "", R"("")"},
};

TEST(JsonWriter, EscapesExactlyAsPeersExpect) {
  for (const auto& c : kEscapeCases) EXPECT_EQ(Quoted(c.text), c.written) << c.name;
}

TEST(JsonWriter, EveryEscapedTextReadsBackUnchanged) {
  for (const auto& c : kEscapeCases) {
    TMsgInfo written;
    // The text goes in as the message type; getMsg writes the envelope and SetMsg reads it back.
    written.SetMsgInfo(c.text, "x");
    TMsgInfo read;
    read.SetMsg(written.getMsg());
    EXPECT_EQ(read.iMsgType, c.text) << c.name;
  }
}

TEST(JsonWriter, InvalidUtf8IsWrittenAsTheSameCharacterValues) {
  // A stray Latin-1 byte would make the whole line unreadable to the receiver.
  EXPECT_EQ(Quoted("a\xe9z"), "\"a\xc3\xa9z\"");
  EXPECT_EQ(Quoted("\xc3"), "\"\xc3\x83\"");  // a cut-off sequence

  TMsgInfo written;
  written.SetMsgInfo("\xff/x", "kept");
  TMsgInfo read;
  read.SetMsg(written.getMsg());
  EXPECT_EQ(read.iMsgType, "\xc3\xbf/x");
  EXPECT_EQ(read.iMsgStr, "kept");
}

TEST(JsonWriter, ObjectIsCompactInOrderAdded) {
  JsonObjectWriter writer;
  // An empty writer gives "{}", and members keep the order they were added in, not sorted order.
  EXPECT_EQ(writer.Text(), "{}");
  writer.Add("Zeta", "1");
  writer.Add("Alpha", "a b");
  EXPECT_EQ(writer.Text(), R"({"Zeta":"1","Alpha":"a b"})");
}

}  // namespace
}  // namespace hw
