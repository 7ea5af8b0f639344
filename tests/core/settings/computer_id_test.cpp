/*
 * Tests MyComputerID, which gives the computer a twelve-digit upper-case hex ID. The ID is stored
 * enciphered with MyEncrypt::EncodeStr under Hoardwell/ComputerID in the settings file and reused
 * on later reads. A valid stored ID wins over the adapter; a malformed one is replaced and
 * rewritten, leaving other sections intact. MakeIDFrom returns the adapter address when its last
 * flag is true. Otherwise it returns the first twelve characters of the MD5 hex of adapter plus
 * data folder, so instances with different data folders get different IDs.
 */
#include "core/settings/computer_id.h"

#include <gtest/gtest.h>

#include "core/settings/settings_file.h"
#include "settings_test_support.h"

namespace hw {
namespace {

using testing_support::MakeTempFolder;
using testing_support::SettingsTest;

std::string StoredID() {
  // Reads the raw stored value, with an empty default, for comparison with the enciphered form.
  TSettingsIni ini(MyIniFile::getIniFilePath());
  return ini.ReadString("Hoardwell", "ComputerID", "");
}

TEST_F(SettingsTest, ComputerIDIsStoredEncipheredAndReused) {
  const std::string id = MyComputerID::get();
  EXPECT_TRUE(MyComputerID::IsValidID(id));
  EXPECT_EQ(StoredID(), MyEncrypt::EncodeStr(id));

  // ResetForTests drops the cached ID, so the next get must read it back from the file.
  MyComputerID::ResetForTests();
  EXPECT_EQ(MyComputerID::get(), id);
}

TEST_F(SettingsTest, StoredComputerIDWinsOverTheAdapter) {
  WriteIni("[Hoardwell]\nComputerID=" + MyEncrypt::EncodeStr("0123456789AB") + "\n[Other]\nA=1\n");
  EXPECT_EQ(MyComputerID::get(), "0123456789AB");
  EXPECT_TRUE(IniHasLine("A=1"));
}

TEST_F(SettingsTest, MalformedStoredComputerIDIsReplaced) {
  // Each stored value must be rejected: lower case, too short, a raw value not made by EncodeStr,
  // and thirteen digits.
  for (const std::string& stored : {MyEncrypt::EncodeStr("0123456789ab"), MyEncrypt::EncodeStr("12345"),
                                   std::string("zz"), MyEncrypt::EncodeStr("0123456789ABC")}) {
    SCOPED_TRACE(stored);
    MyComputerID::ResetForTests();
    WriteIni("[Hoardwell]\nComputerID=" + stored + "\n[frmMainForm]\nWidth=1\n");
    const std::string id = MyComputerID::get();
    EXPECT_TRUE(MyComputerID::IsValidID(id));
    EXPECT_EQ(StoredID(), MyEncrypt::EncodeStr(id));
    EXPECT_TRUE(IniHasLine("Width=1"));
  }
}

TEST(ComputerID, MadeFromAdapterAndDataFolder) {
  EXPECT_EQ(MyComputerID::MakeIDFrom("00155D012A3B", "/home/ann/.local/share/Hoardwell/", true), "00155D012A3B");
  const std::string first = MyComputerID::MakeIDFrom("00155D012A3B", "/tmp/node1/", false);
  const std::string second = MyComputerID::MakeIDFrom("00155D012A3B", "/tmp/node2/", false);
  EXPECT_TRUE(MyComputerID::IsValidID(first));
  EXPECT_TRUE(MyComputerID::IsValidID(second));
  EXPECT_NE(first, second);
  EXPECT_EQ(first, MyComputerID::MakeIDFrom("00155D012A3B", "/tmp/node1/", false));
  EXPECT_EQ(first, MyEncrypt::Md5Hex("00155D012A3B/tmp/node1/").substr(0, 12));
  // An empty adapter address gives an empty ID.
  EXPECT_EQ(MyComputerID::MakeIDFrom("", "/tmp/node1/", false), "");
}

TEST_F(SettingsTest, InstancesWithTheirOwnDataFoldersGetDistinctIDs) {
  const std::string first = MyComputerID::get();
  const auto other_folder = MakeTempFolder("hw-settings-other");
  // Pointing the data folder elsewhere and clearing the cache makes get derive a new ID from the
  // other path. The fixture's folder is restored afterwards.
  MyAppDataPath::Set(other_folder.string(), false);
  MyComputerID::ResetForTests();
  const std::string second = MyComputerID::get();
  std::filesystem::remove_all(other_folder);
  MyAppDataPath::Set(data_folder_.string(), false);

  EXPECT_NE(first, second);
}

TEST(ComputerID, ValidFormIsTwelveUpperCaseHexDigits) {
  for (const char* id : {"0123456789AB", "FFFFFFFFFFFF"}) EXPECT_TRUE(MyComputerID::IsValidID(id)) << id;
  for (const char* id : {"", "0123456789ab", "0123456789A", "0123456789ABC", "0123456789AG", "01234567 9AB"}) {
    EXPECT_FALSE(MyComputerID::IsValidID(id)) << id;
  }
}

}  // namespace
}  // namespace hw
