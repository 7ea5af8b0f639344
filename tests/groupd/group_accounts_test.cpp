/*
 * Checks GroupAccounts. MakeAccount salts and hashes a password into a TGroupAccount, and
 * VerifyPassword recomputes the hash. Format and Parse turn a list of accounts into a
 * tab-separated text file and back, and AddToFile reads, updates and rewrites that file. Parse
 * refuses the whole file on any bad line and names that line, and AddToFile then leaves the file
 * unchanged.
 */
#include "groupd/group_accounts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"
#include "platform/temp_folder.h"

namespace hw {
namespace {

// Cheap enough for tests; the count is stored with each account.
constexpr int kTestIterations = 1000;

// Near misses must fail: a dropped or added character, changed case, or an empty password.
TEST(GroupAccountsTest, APasswordVerifiesOnlyItself) {
  const auto account = GroupAccounts::MakeAccount("Smith", "correct horse", kTestIterations);
  ASSERT_TRUE(account);
  EXPECT_TRUE(GroupAccounts::VerifyPassword(*account, "correct horse"));
  for (const char* wrong : {"", "correct hors", "correct horse ", "Correct horse"}) {
    EXPECT_FALSE(GroupAccounts::VerifyPassword(*account, wrong)) << wrong;
  }
  // A fresh salt each time: equal passwords do not give equal lines.
  const auto again = GroupAccounts::MakeAccount("Smith", "correct horse", kTestIterations);
  ASSERT_TRUE(again);
  EXPECT_NE(again->SaltHex, account->SaltHex);
  EXPECT_NE(again->HashHex, account->HashHex);
}

// Built directly rather than parsed, so a single iteration is allowed here even though Parse
// requires at least 1000.
TEST(GroupAccountsTest, TheHashIsStandardPbkdf2HmacSha256) {
  // The published test vector: password "passwd", salt "salt", one iteration.
  const TGroupAccount account{"v", "73616c74", 1, "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"};
  EXPECT_TRUE(GroupAccounts::VerifyPassword(account, "passwd"));
  EXPECT_FALSE(GroupAccounts::VerifyPassword(account, "Passwd"));
}

// Names must be non-empty and contain no tab or newline, and 129 characters is too long. Passwords
// must be non-empty, and 1025 characters is too long. Spaces and punctuation in names are
// accepted.
TEST(GroupAccountsTest, BadNamesAndPasswordsMakeNoAccount) {
  for (const std::string& name : {std::string(), std::string("a\tb"), std::string("a\nb"), std::string(129, 'n')}) {
    EXPECT_FALSE(GroupAccounts::MakeAccount(name, "pw", kTestIterations));
  }
  EXPECT_FALSE(GroupAccounts::MakeAccount("Smith", "", kTestIterations));
  EXPECT_FALSE(GroupAccounts::MakeAccount("Smith", std::string(1025, 'p'), kTestIterations));
  EXPECT_TRUE(GroupAccounts::MakeAccount("Smith & Sons Ltd.", "pw", kTestIterations));
}

TEST(GroupAccountsTest, TheFileReadsBackWhatWasWritten) {
  const std::vector<TGroupAccount> accounts{*GroupAccounts::MakeAccount("Smith", "a", kTestIterations),
                                            *GroupAccounts::MakeAccount("Jones Family", "b", kTestIterations)};
  std::string error;
  const std::string text = GroupAccounts::Format(accounts);
  // Format begins with a comment line, which Parse skips.
  EXPECT_EQ(text.front(), '#');
  EXPECT_EQ(GroupAccounts::Parse(text, error), accounts) << error;
  // Comments, blank lines and Windows line ends are fine.
  std::string edited = "# mine\r\n\r\n";
  // Turns every line end into CRLF.
  for (const char c : GroupAccounts::Format(accounts)) edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(GroupAccounts::Parse(edited, error), accounts) << error;
}

TEST(GroupAccountsTest, ABrokenLineRefusesTheWholeFileAndSaysWhere) {
  // A valid line: name, salt in hex, iteration count and 64 hex digits of hash, separated by tabs.
  const std::string good = "Smith\t00112233\t1000\t" + std::string(64, 'a');
  const std::string cases[] = {
      "Smith\t00112233\t1000",                                 // a field short
      good + "\textra",                                        // a field too many
      "\t00112233\t1000\t" + std::string(64, 'a'),             // no name
      "Smith\t0011223\t1000\t" + std::string(64, 'a'),         // odd hex
      "Smith\t\t1000\t" + std::string(64, 'a'),                // no salt
      "Smith\t00112233\t999\t" + std::string(64, 'a'),         // too few iterations
      "Smith\t00112233\t1e3\t" + std::string(64, 'a'),         // not a number
      "Smith\t00112233\t1000\t" + std::string(62, 'a'),        // hash too short
      "Smith\t00112233\t1000\t" + std::string(63, 'a') + "g",  // not hex
      good + "\n" + good,                                      // listed twice
  };
  for (const std::string& line : cases) {
    std::string error;
    EXPECT_FALSE(GroupAccounts::Parse("# header\n" + line + "\n", error)) << line;
    // Every error begins with "line ", so it says where the file failed.
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
  }
}

// replaced starts as true so the test can see the first add set it to false when it created the
// file. The file must carry no group or other permissions. Adding Smith again replaces the old
// entry in place and sets replaced: Smith stays first, and only the newest password verifies.
TEST(GroupAccountsTest, AddingCreatesThenUpdatesAPrivateFile) {
  platform::testing::TempFolder folder;
  const std::string path = folder / "accounts";
  bool replaced = true;
  std::string error;
  ASSERT_TRUE(
      GroupAccounts::AddToFile(path, *GroupAccounts::MakeAccount("Smith", "one", kTestIterations), replaced, error))
      << error;
  EXPECT_FALSE(replaced);
  const auto mode = std::filesystem::status(path).permissions();
  EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);

  ASSERT_TRUE(
      GroupAccounts::AddToFile(path, *GroupAccounts::MakeAccount("Jones", "two", kTestIterations), replaced, error));
  ASSERT_TRUE(
      GroupAccounts::AddToFile(path, *GroupAccounts::MakeAccount("Smith", "three", kTestIterations), replaced, error));
  EXPECT_TRUE(replaced);
  const auto accounts = GroupAccounts::Parse(*platform::ReadWholeFile(path), error);
  ASSERT_TRUE(accounts);
  ASSERT_EQ(accounts->size(), 2u);
  EXPECT_EQ((*accounts)[0].Name, "Smith");
  EXPECT_TRUE(GroupAccounts::VerifyPassword((*accounts)[0], "three"));
  EXPECT_FALSE(GroupAccounts::VerifyPassword((*accounts)[0], "one"));
}

TEST(GroupAccountsTest, ABrokenFileIsLeftAlone) {
  platform::testing::TempFolder folder;
  const std::string path = folder / "accounts";
  ASSERT_TRUE(platform::AtomicReplaceFile(path, "not an account line\n", 0600));
  bool replaced = false;
  std::string error;
  EXPECT_FALSE(
      GroupAccounts::AddToFile(path, *GroupAccounts::MakeAccount("Smith", "pw", kTestIterations), replaced, error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  EXPECT_EQ(platform::ReadWholeFile(path), "not an account line\n");
}

}  // namespace
}  // namespace hw
