/*
 * Tests Utf16Le::FromUtf8 and ToUtf8. It checks round trips at two bytes per UTF-16 unit, low byte
 * first, and that any byte string decodes to valid UTF-8, with an odd last byte dropped and an
 * unpaired surrogate replaced. It also checks that invalid UTF-8 is sent one character per byte.
 */
#include "net/lan/utf16le_text.h"

#include <gtest/gtest.h>

#include <string>

namespace hw {
namespace {

// Builds a byte string from unsigned values so bytes above 0x7F need no escapes.
std::string Bytes(std::initializer_list<unsigned char> values) {
  return std::string(values.begin(), values.end());
}

TEST(Utf16Le, TextsSurviveTheRoundTripAtTwoBytesPerUnit) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t units;
  };
  // Units are UTF-16 code units, and a character outside the BMP takes two. So "a", the pair and
  // "z" make 4 units, or 8 bytes.
  const Case cases[] = {
      {"empty", "", 0},
      {"ASCII", "{\"MsgType\":\"13\"}", 16},
      {"Latin-1", "Caf\xC3\xA9", 4},
      {"CJK", "\xE6\x96\x87\xE4\xBB\xB6", 2},          // two characters of three UTF-8 bytes each
      {"outside the BMP", "a\xF0\x9F\x98\x80z", 4},    // a surrogate pair between two letters
      {"NUL inside", std::string("a\0b", 3), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = Utf16Le::FromUtf8(c.text);
    EXPECT_EQ(bytes.size(), 2 * c.units);
    EXPECT_EQ(Utf16Le::ToUtf8(bytes), c.text);
  }
  // Little-endian, low byte first, no terminator.
  EXPECT_EQ(Utf16Le::FromUtf8("A\xC3\xA9\xE6\x96\x87"), Bytes({0x41, 0x00, 0xE9, 0x00, 0x87, 0x65}));
  EXPECT_EQ(Utf16Le::FromUtf8("\xF0\x9F\x98\x80"), Bytes({0x3D, 0xD8, 0x00, 0xDE}));
}

TEST(Utf16Le, AnyBytesDecodeToValidUtf8) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  // The UTF-8 form of the replacement character.
  const std::string replacement = "\xEF\xBF\xBD";
  // In the last case the first high surrogate has no low one after it and is replaced, while the
  // second pairs with the low surrogate.
  const Case cases[] = {
      {"odd count: the last byte is dropped", Bytes({0x41, 0x00, 0x42}), "A"},
      {"a single byte", Bytes({0x41}), ""},
      {"lone high surrogate at the end", Bytes({0x41, 0x00, 0x3D, 0xD8}), "A" + replacement},
      {"high surrogate before a letter", Bytes({0x3D, 0xD8, 0x41, 0x00}), replacement + "A"},
      {"lone low surrogate", Bytes({0x00, 0xDE, 0x41, 0x00}), replacement + "A"},
      {"two high surrogates then a low one", Bytes({0x3D, 0xD8, 0x3D, 0xD8, 0x00, 0xDE}),
       replacement + "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf16Le::ToUtf8(c.bytes), c.text);
  }
}

TEST(Utf16Le, InvalidUtf8IsSentAsTheCharactersOfItsBytes) {
  // As the rest of the program reads such bytes: one character per byte.
  EXPECT_EQ(Utf16Le::FromUtf8("\xFF" "a"), Bytes({0xFF, 0x00, 0x61, 0x00}));
}

}  // namespace
}  // namespace hw
