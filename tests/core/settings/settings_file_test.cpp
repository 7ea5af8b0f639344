/*
 * Tests how the settings form writes its file and reads it back. Each test loads at startup, edits
 * fields on the form and applies, then either inspects the raw file text or runs a fresh load over
 * the same data folder. Together the tests check that sections belonging to other forms or unknown
 * to the program survive a save, and that the file is closed to group and others. They also check
 * that values are written in a fixed plain form, that secrets never appear in clear, that embedded
 * line breaks cannot create keys, and that an unreadable file falls back to defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings/settings_file.h"
#include "settings_test_support.h"

namespace hw {
namespace {

using testing_support::SettingsTest;

TEST_F(SettingsTest, SaveKeepsSectionsOwnedElsewhereAndIsPrivate) {
  WriteIni(
      "; kept comment\n"
      "[frmMainForm]\nWidth=800\nSplitter=0.25\n"
      "[frmShareExplorer]\nedtDownloadPath=/home/ann/Shares\n"
      "[Custom]\nKey=Value\n");
  Frm().LoadAtStartup();
  Form().edtPcName = "desk";
  // Apply rewrites the whole file, so the lines of other forms' sections and of the unknown
  // section must be carried over rather than dropped.
  ASSERT_TRUE(Frm().Apply().Saved);

  EXPECT_TRUE(IniHasLine("Width=800"));
  EXPECT_TRUE(IniHasLine("Splitter=0.25"));
  EXPECT_TRUE(IniHasLine("edtDownloadPath=/home/ann/Shares"));
  EXPECT_TRUE(IniHasLine("Key=Value"));
  EXPECT_TRUE(IniHasLine("edtPcName=desk"));
  EXPECT_TRUE(IniHasLine("[Hoardwell]"));  // the computer ID stays too

  // Only the group and others bits are masked, so any such permission left on the file fails the
  // check; the owner bits are not examined.
  const auto permissions = std::filesystem::status(IniPath()).permissions();
  EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

TEST_F(SettingsTest, SavedFileUsesPlainNumbersAndOneZeroBooleans) {
  Frm().LoadAtStartup();
  ASSERT_TRUE(Frm().Apply().Saved);
  // No file was written beforehand, so these are the defaults as saved: numbers without grouping
  // and booleans as 1 or 0.
  for (const char* line : {"edtPort=9595", "seUploadThread=5", "edtMaxSpace=10240", "edtMinSpace=1024",
                           "chkIsShare=1", "chkMD5=0", "chkShowAppExistDialog=1", "lvStandard=0", "cbbIP=0"}) {
    EXPECT_TRUE(IniHasLine(line)) << line;
  }
}

TEST_F(SettingsTest, SecretsAreStoredEncipheredAndComeBack) {
  Frm().LoadAtStartup();
  Form().chkIsEncrypt = true;
  Form().edtEncPassword = Form().edtEncRetypePassword = "open sesame";
  Form().chkIsCloudID = true;
  Form().edtCloudIDNum = "123456";
  Form().chkIsFileInvisible = true;
  Form().edtIvPassword = Form().edtIvRetypePassword = "restore me";
  Form().lvStandard = {{"team", "t-pass", false}};
  ASSERT_TRUE(Frm().Apply().Saved);

  const std::string text = ReadIni();
  // Searching the whole text rather than single keys also catches a secret that leaked into some
  // other key or section.
  for (const char* secret : {"open sesame", "123456", "restore me", "t-pass"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
  // The stored value must be exactly the cipher's encoding of the text, so that loading can decode
  // it with the same cipher.
  EXPECT_TRUE(IniHasLine("edtEncPassword=" + MyEncrypt::EncodeStr("open sesame")));

  // Fresh discards the records and the form but keeps the folder and the file, so the values
  // checked below can only come from the saved file.
  Fresh();
  Frm().LoadAtStartup();
  EXPECT_EQ(Records().BackupFileEncrypt.get().Password, "open sesame");
  EXPECT_EQ(Records().CloudSafe.get().CloudIDNum, "123456");
  // The digest accessor must match the digest of the deciphered number, not of its stored
  // enciphered form.
  EXPECT_EQ(Records().CloudSafe.getCloudIDNumMD5(), MyEncrypt::EncodeMD5String("123456"));
  EXPECT_EQ(Records().FileVisible.get().RestorePassword, "restore me");
  EXPECT_EQ(Records().StandardNetwork.getAccount("team")->Password, "t-pass");
}

TEST_F(SettingsTest, LineBreaksInTextsCannotForgeKeys) {
  Frm().LoadAtStartup();
  const std::string id = MyComputerID::get();
  // The final expectation shows that line breaks are saved as spaces, so the forged section header
  // and key stay inside one value.
  Form().edtPcName = "evil\n[Hoardwell]\nComputerID=00";
  Form().edtEncPasswordHint = "hint\r\nchkIsShare=0";
  ASSERT_TRUE(Frm().Apply().Saved);

  Fresh();
  // Clearing the cached ID forces it to be read from the file again, which proves the forged key
  // did not replace the stored one.
  MyComputerID::ResetForTests();
  Frm().LoadAtStartup();
  EXPECT_EQ(MyComputerID::get(), id);
  EXPECT_TRUE(Records().Share.get().IsShare);
  EXPECT_EQ(Records().Pc.get().PcName, "evil [Hoardwell] ComputerID=00");
}

TEST_F(SettingsTest, ExitConfirmationOffIsStoredAtOnceAndAlone) {
  Frm().LoadAtStartup();
  Form().edtPcName = "unapplied edit";
  // Only the exit flag is written: the unapplied name edit must not reach the file, while the
  // records and the form still show the dialog as on.
  ASSERT_TRUE(TfrmSetting::SaveExitConfirmationOff());

  EXPECT_TRUE(IniHasLine("chkShowAppExistDialog=0"));
  EXPECT_FALSE(IniHasLine("edtPcName=unapplied edit"));
  EXPECT_TRUE(Records().Application.get().IsShowDialogBeforeExist);
  EXPECT_TRUE(Form().chkShowAppExistDialog);
}

TEST_F(SettingsTest, UnreadableFileLoadsDefaults) {
  // The explicit length of 17 keeps the leading zero byte; constructing the string from a C string
  // alone would stop at that byte.
  WriteIni(std::string("\x00\x01\xFF garbage [[[ =\n=\n", 17));
  Frm().LoadAtStartup();
  EXPECT_EQ(Records().Pc.get().LanPort, "9595");
  EXPECT_EQ(Records().SyncTime.get().SyncMins, 60);
}

}  // namespace
}  // namespace hw
