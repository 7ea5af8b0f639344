/*
 * Checks three TransferUtil helpers: how boolean answer lines are read, which job types make a
 * sender switch MD5 on, and the upper-case MD5 hex of a byte range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "transfer/crypt/transfer_util.h"

namespace hw {
namespace {

TEST(TransferUtil, BooleanAnswerLines) {
  struct Case {
    const char* line;
    bool value;
  };
  // True is any signed or unsigned integer that is not zero, or exactly "True" or "true"; a bare
  // sign, a leading space, trailing characters, an empty line and any other word read as false.
  const Case kCases[] = {
      {"-1", true},   {"1", true},     {"True", true},   {"true", true},  {"+2", true},
      {"123456789012345678901234567890", true},  // beyond 64 bits is still a non-zero integer
      {"0", false},   {"-0", false},   {"000", false},   {"", false},     {"False", false},
      {"-", false},   {"1x", false},   {" 1", false},    {"Truex", false}, {"OK", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(TransferUtil::ReadBoolText(c.line), c.value) << '"' << c.line << '"';
  }
  // BoolText must produce a line that ReadBoolText reads back to the same value.
  EXPECT_TRUE(TransferUtil::ReadBoolText(TransferUtil::BoolText(true)));
  EXPECT_FALSE(TransferUtil::ReadBoolText(TransferUtil::BoolText(false)));
  EXPECT_EQ(TransferUtil::BoolText(true), "-1");
}

TEST(TransferUtil, SenderDecidesMd5OnlyForBackupAndTransfer) {
  for (const char* type : {"Backup", "Transfer"}) EXPECT_TRUE(TransferUtil::getIsSendMD5Activate(type)) << type;
  // The match is case-sensitive, so "backup" is refused while "Backup" is accepted.
  for (const char* type : {"Search", "Restore", "Share", "", "backup"}) {
    EXPECT_FALSE(TransferUtil::getIsSendMD5Activate(type)) << type;
  }
}

TEST(TransferUtil, ChunkDigestIsUpperCaseHexOfExactlyTheGivenBytes) {
  const std::string abc = "abcdef";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(abc.data());
  // Only the first 3 of the 6 bytes are hashed, so the length is honoured even though more bytes
  // follow.
  EXPECT_EQ(TransferUtil::getMD5Buffer(bytes, 3), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(TransferUtil::getMD5Buffer(bytes, 0), "D41D8CD98F00B204E9800998ECF8427E");
  // A null pointer with a non-zero size gives the same digest as a zero length.
  EXPECT_EQ(TransferUtil::getMD5Buffer(nullptr, 5), "D41D8CD98F00B204E9800998ECF8427E");
}

}  // namespace
}  // namespace hw
