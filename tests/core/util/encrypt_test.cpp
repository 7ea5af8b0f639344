#include "core/util/encrypt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "temp_folder.h"

namespace hw {
namespace {

namespace fs = std::filesystem;

// First 8 characters "Hoardwel" = 48 6f 61 72 64 77 65 6c form the DES key.
constexpr const char* kTestKey = "Hoardwell-Test!";

class EncryptTest : public ::testing::Test {
 protected:
  void SetUp() override { MyEncrypt::SetCipherKey(kTestKey); }
};

TEST_F(EncryptTest, DesMatchesTheStandardTestVector) {
  // Key 133457799BBCDFF1, plain 0123456789ABCDEF -> 85E813540F0AB405. Through the
  // string cipher: key and plain text as characters of those codes.
  MyEncrypt::SetCipherKey("\x13\x34\x57\x79\xC2\x9B\xC2\xBC\xC3\x9F\xC3\xB1");
  EXPECT_EQ(MyEncrypt::EncodeStr("\x01#Eg\xC2\x89\xC2\xAB\xC3\x8D\xC3\xAF"), "85e813540f0ab405");
}

TEST_F(EncryptTest, KnownAnswersWithAFixedKey) {
  // Computed independently, e.g. for "abc":
  //   printf 'abc\0\0\0\0\0' | openssl enc -des-ecb -nopad -K 486f61726477656c
  //     -provider legacy -provider default | xxd -p     (one command line)
  EXPECT_EQ(MyEncrypt::EncodeStr("abc"), "e8a4213dcb5fd0a4");
  // Latin-1 characters travel as one byte each: "Grüße!" is 47 72 fc df 65 21.
  EXPECT_EQ(MyEncrypt::EncodeStr("Grüße!"), "e9f2136978efba7b");
}

TEST_F(EncryptTest, DecodesBackAndRemovesThePadding) {
  for (const char* text : {"abc", "exactly8", "sixteen chars!!!", "Grüße aus Köln", "a b\tc", "ÿ"}) {
    const std::string cipher = MyEncrypt::EncodeStr(text);
    EXPECT_EQ(cipher.size() % 16, 0u) << text;
    EXPECT_EQ(MyEncrypt::DecodeStr(cipher), text) << text;
  }
  EXPECT_EQ(MyEncrypt::DecodeStr("E8A4213DCB5FD0A4"), "abc");  // upper-case hex too
  EXPECT_EQ(MyEncrypt::DecodeStr("e8a4213dcb5fd0a4f"), "abc");  // an odd last digit is ignored
}

TEST_F(EncryptTest, OnlyTheLowByteOfWideCharactersSurvives) {
  // U+0141 and U+4E2D keep their low bytes 0x41 ('A') and 0x2D ('-').
  EXPECT_EQ(MyEncrypt::DecodeStr(MyEncrypt::EncodeStr("Ł中")), "A-");
}

TEST_F(EncryptTest, MalformedCipherTextGivesEmpty) {
  for (const char* bad : {"", "zz", "e8a4213dcb5fd0ag", "e8a4 213dcb5fd0a4", "e8a4213dcb5fd0a4z"}) {
    EXPECT_EQ(MyEncrypt::DecodeStr(bad), "") << bad;
  }
  // An incomplete last block is dropped rather than misread.
  EXPECT_EQ(MyEncrypt::DecodeStr("e8a4213dcb5fd0a4e8a4"), "abc");
}

TEST_F(EncryptTest, EmptyAndTrailingNulInput) {
  EXPECT_EQ(MyEncrypt::EncodeStr(""), "");
  try {
    MyEncrypt::EncodeStr(std::string("abc\0", 4));
    FAIL() << "no exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Error: the last char is NULL char.");
  }
  // A NUL inside the text is fine; only trailing ones would be lost.
  const std::string inner("a\0b", 3);
  EXPECT_EQ(MyEncrypt::DecodeStr(MyEncrypt::EncodeStr(inner)), inner);
}

TEST_F(EncryptTest, OnlyTheFirstEightKeyCharactersCount) {
  const std::string cipher = MyEncrypt::EncodeStr("secret");
  MyEncrypt::SetCipherKey("Hoardwel");
  EXPECT_EQ(MyEncrypt::EncodeStr("secret"), cipher);
  MyEncrypt::SetCipherKey("Hoardwex");
  EXPECT_NE(MyEncrypt::EncodeStr("secret"), cipher);
  EXPECT_NE(MyEncrypt::DecodeStr(cipher), "secret");
}

TEST_F(EncryptTest, KeyFileIsCreatedOnceAndReused) {
  test::TempFolder temp;
  ASSERT_TRUE(MyEncrypt::LoadOrCreateCipherKey(temp.path()));
  const std::string key_file = temp / "cipher.key";
  ASSERT_TRUE(fs::exists(key_file));
  EXPECT_EQ(fs::status(key_file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  std::string key;
  std::getline(std::ifstream(key_file), key);
  EXPECT_EQ(key.size(), 15u);
  for (const char c : key) EXPECT_TRUE(c > ' ' && c < 0x7F) << int(c);

  const std::string cipher = MyEncrypt::EncodeStr("password");
  MyEncrypt::SetCipherKey("something else");
  ASSERT_TRUE(MyEncrypt::LoadOrCreateCipherKey(temp.path() + "/"));  // reads, does not replace
  EXPECT_EQ(MyEncrypt::DecodeStr(cipher), "password");

  test::TempFolder other;
  ASSERT_TRUE(MyEncrypt::LoadOrCreateCipherKey(other.path()));
  EXPECT_NE(MyEncrypt::DecodeStr(cipher), "password");  // every installation has its own key
}

TEST_F(EncryptTest, MissingKeyFolderFailsAndKeepsTheKey) {
  EXPECT_FALSE(MyEncrypt::LoadOrCreateCipherKey("/nonexistent/hw/folder"));
  EXPECT_EQ(MyEncrypt::EncodeStr("abc"), "e8a4213dcb5fd0a4");
}

TEST(Md5, TextDigestHashesHalfOfTheUtf16Bytes) {
  EXPECT_EQ(MyEncrypt::EncodeMD5String("abc"), "70350F6027BCE3713F6B76473084309B");
  EXPECT_EQ(MyEncrypt::EncodeMD5String(""), "");
  // "ab": bytes 61 00 -> MD5 of "a\0".
  EXPECT_EQ(MyEncrypt::EncodeMD5String("ab"), MyEncrypt::Md5Hex(std::string("a\0", 2)));
}

TEST(Md5, StandardDigests) {
  EXPECT_EQ(MyEncrypt::Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(MyEncrypt::Md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(MyEncrypt::Md5Hex("The quick brown fox jumps over the lazy dog"), "9E107D9D372BB6826BD81D3542A419D6");
}

}  // namespace
}  // namespace hw
