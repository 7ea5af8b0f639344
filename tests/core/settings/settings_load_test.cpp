/*
 * Tests what loading the settings file puts into the form fields and into the shared records.
 * Tests that call LoadIni check the form alone, covering range clamping, address checks, grouped
 * number parsing, secret decoding and the reading of numbered list sections. Tests that call
 * LoadAtStartup also check the records, the network mode holder and the side effects recorded by
 * the fixture. The network mode cases show that a stored mode is entered only when its selection
 * string names an entry that was actually loaded.
 */
#include <gtest/gtest.h>

#include <variant>

#include "core/settings/settings_file.h"
#include "core/util/net_identity.h"
#include "settings_test_support.h"

namespace hw {
namespace {

using testing_support::SettingsTest;

TEST_F(SettingsTest, FirstStartWithoutFileTakesTheDefaults) {
  // No file is written, so every value comes from the built-in defaults; the name, ID and LAN
  // address come from the machine helpers rather than from constants.
  Frm().LoadAtStartup();

  const auto pc = Records().Pc.get();
  EXPECT_EQ(pc.LanPort, "9595");
  EXPECT_EQ(pc.PcName, MyComputerName::get());
  EXPECT_EQ(pc.PcID, MyComputerID::get());
  const auto addresses = MyIpList::get();
  // When no address is found the LAN address is empty; otherwise it is the first address listed.
  EXPECT_EQ(pc.LanIp, addresses.empty() ? "" : addresses.front());

  const auto transfer = Records().Transfer.get();
  EXPECT_EQ(transfer.UpThreadCount, 5);
  EXPECT_EQ(transfer.DownThreadCount, 5);
  EXPECT_EQ(transfer.UploadSpeed, 2);
  EXPECT_EQ(transfer.DownloadSpeed, 2);

  const auto safe = Records().BackupFileSafe.get();
  EXPECT_EQ(safe.CopyCount, 1);
  EXPECT_EQ(safe.LostDays, 5);
  EXPECT_EQ(safe.LostHours, 0);
  EXPECT_EQ(safe.LostMins, 0);
  EXPECT_EQ(Records().SyncTime.get().SyncMins, 60);

  const auto share = Records().Share.get();
  EXPECT_TRUE(share.IsShare);
  EXPECT_EQ(share.MaxSpace, 10240);
  EXPECT_EQ(share.MinSpace, 1024);
  EXPECT_EQ(share.SharePath, DataFolder() + "Hoardwell.Backup");

  EXPECT_TRUE(Records().FileReceive.get().IsReceiveFile);
  EXPECT_EQ(Records().FileReceive.get().ReceivePath, DataFolder() + "Hoardwell.Receive");
  EXPECT_EQ(Records().FileSearchDown.get().DownloadPath, DataFolder() + "Hoardwell.Download");
  EXPECT_FALSE(Records().FileSearchDown.get().IsSelectDownloadPath);
  EXPECT_TRUE(Records().Application.get().IsShowDialogBeforeExist);
  EXPECT_FALSE(Records().Application.get().IsRunAppStartUp);
  EXPECT_FALSE(Records().BackupFileEncrypt.get().IsEncrypt);
  EXPECT_FALSE(Records().CloudSafe.get().IsCloudSafe);
  EXPECT_FALSE(Records().FileVisible.get().IsFileInvisible);
  EXPECT_FALSE(Records().TransferSafe.get().IsMD5Check);

  // A first start enters LAN mode and reports the port through SetPcInfo, but it does not restart
  // the network, set start at logon or scan for lost connections.
  EXPECT_TRUE(std::holds_alternative<TLanNetworkMode>(NetworkModeInfo->get()));
  EXPECT_EQ(effects_.Count("RestartNetwork"), 0);
  EXPECT_EQ(effects_.Count("StartAtLogOn"), 0);
  EXPECT_EQ(effects_.Count("LostConnScanNow"), 0);
  EXPECT_TRUE(effects_.Has("SetPcInfo(9595)"));
}

TEST_F(SettingsTest, OutOfRangeValuesAreClampedOnLoad) {
  WriteIni(
      "[frmSetting]\n"
      "trbDownSpeed=7\ntrbUpSpeed=-1\nseUploadThread=0\nseDownloadThread=99\n"
      "seCopyCount=1000\nseLostConnDay=-3\nseLostConnHour=24\nseLostConnMin=60\n"
      "seSyncTime=0\nedtMinSpace=-5\nedtMaxSpace=99999999999999999\ncbbIP=4000\nedtPort=70000\n");
  // Each value lies just outside its range. The expectations pin the bounds: 0 and 99 threads
  // become 1 and 10, 1000 copies become 100, hour 24 and minute 60 become 23 and 59, a sync time
  // of 0 becomes 1, and index 4000 becomes 0.
  Frm().LoadIni();
  const TSettingForm& f = Form();
  EXPECT_EQ(f.trbDownSpeed, 2);
  EXPECT_EQ(f.trbUpSpeed, 0);
  EXPECT_EQ(f.seUploadThread, 1);
  EXPECT_EQ(f.seDownloadThread, 10);
  EXPECT_EQ(f.seCopyCount, 100);
  EXPECT_EQ(f.seLostConnDay, 0);
  EXPECT_EQ(f.seLostConnHour, 23);
  EXPECT_EQ(f.seLostConnMin, 59);
  EXPECT_EQ(f.seSyncTime, 1);
  EXPECT_EQ(f.edtMinSpace, 0);
  // A maximum space too large for the limit is cut to the limit, not rejected to the default.
  EXPECT_EQ(f.edtMaxSpace, kMaxSpaceMegabytes);
  EXPECT_EQ(f.cbbIP, 0);
  EXPECT_EQ(f.edtPort, "9595");  // a port nobody can listen on is no setting
}

TEST_F(SettingsTest, TypedLanAndListenAddressesWinWhenValid) {
  WriteIni("[frmSetting]\nedtLanIp=127.0.0.5\nedtListenIp=127.0.0.5\nedtPort=9601\n");
  Frm().LoadAtStartup();
  const auto pc = Records().Pc.get();
  EXPECT_EQ(pc.LanIp, "127.0.0.5");
  EXPECT_EQ(pc.ListenIp, "127.0.0.5");
  EXPECT_EQ(pc.LanPort, "9601");

  WriteIni("[frmSetting]\nedtLanIp=not-an-address\nedtListenIp=999.1.1.1\n");
  // LoadIni alone re-reads the rewritten file. Text that is not an address empties the LAN field,
  // while an invalid listen address becomes the any-address value.
  Frm().LoadIni();
  EXPECT_EQ(Form().edtLanIp, "");
  EXPECT_EQ(Form().edtListenIp, "0.0.0.0");
}

TEST_F(SettingsTest, BooleansAndGroupedSpaceValuesReadAsWritten) {
  // The expectations show that any nonzero number reads as true, including a negative one, while a
  // word keeps the default.
  WriteIni(
      "[frmSetting]\n"
      "chkMD5=1\nchkShowRemote=-7\nchkIsShare=0\nchkIsReceiveFile=yes\nchkRunAppStartup=2\n"
      "edtMaxSpace=20,480\nedtMinSpace=2.048\nseSyncTime=abc\n");
  Frm().LoadIni();
  EXPECT_TRUE(Form().chkMD5);
  EXPECT_TRUE(Form().chkShowRemote);
  EXPECT_FALSE(Form().chkIsShare);
  EXPECT_TRUE(Form().chkIsReceiveFile);  // not a number: the default
  EXPECT_TRUE(Form().chkRunAppStartup);
  // Both a comma and a dot between three-digit groups are read as digit grouping, not as a decimal
  // point.
  EXPECT_EQ(Form().edtMaxSpace, 20480);
  EXPECT_EQ(Form().edtMinSpace, 2048);
  EXPECT_EQ(Form().seSyncTime, 60);
}

TEST(GroupedInteger, ReadsPlainAndDigitGroupedNumbers) {
  // Each case pairs an input text with the expected result; nullopt means the text is rejected.
  const struct {
    const char* text;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"10240", 10240},     {"10,240", 10240},   {"10.240", 10240}, {"1 024", 1024},
      {"1,024,000", 1024000}, {" 42 ", 42},       {"-5", -5},        {"1.5", 1},
      {"\xC2\xA0""5", std::nullopt}, {"1\xC2\xA0""024", 1024}, {"", std::nullopt}, {"abc", std::nullopt},
      {"1,024.000", std::nullopt}, {"1,02,400", std::nullopt},
  };
  // The cases show that surrounding blanks are trimmed and a minus sign is kept. Mixed separators,
  // and groups that are not three digits, are rejected.
  for (const auto& c : cases) {
    // Every case shares one assertion line, so the trace tags any failure with the input that
    // caused it.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseGroupedInteger(c.text), c.value);
  }
}

TEST_F(SettingsTest, UndecipherableSecretsReadAsEmpty) {
  WriteIni(
      "[frmSetting]\nchkIsEncrypt=1\nedtEncPassword=zz\nedtCloudIDNum=not hex at all\n"
      "edtIvPassword=\nlvStandard=2\n"
      "[lvStandard0]\nAccountName=team\nAccountPassword=qq\n"
      "[lvStandard1]\nAccountName=other\nAccountPassword=" + MyEncrypt::EncodeStr("pw") + "\n");
  Frm().LoadIni();
  EXPECT_TRUE(Form().chkIsEncrypt);
  EXPECT_EQ(Form().edtEncPassword, "");
  EXPECT_EQ(Form().edtCloudIDNum, "");
  EXPECT_EQ(Form().edtIvPassword, "");
  // An account whose password cannot be read is skipped, as one without a password.
  ASSERT_EQ(Form().lvStandard.size(), 1u);
  // Only the second account survives, so the skip does not end the list; reading continues with
  // the next numbered section.
  EXPECT_EQ(Form().lvStandard[0].AccountName, "other");
  EXPECT_EQ(Form().lvStandard[0].Password, "pw");
}

TEST_F(SettingsTest, DamagedEntryCountDoesNotRunAway) {
  // The stored count is far larger than the number of sections. The test expects loading to finish
  // with the two sections that have a domain: the one with an empty domain is skipped, and the one
  // after it is still read.
  WriteIni(
      "[frmSetting]\nlvAdvance=2000000000\n"
      "[lvAdvance0]\nDomain=a.example\nPort=1\n"
      "[lvAdvance1]\nDomain=\nPort=2\n"
      "[lvAdvance2]\nDomain=c.example\nPort=3\n");
  Frm().LoadIni();
  ASSERT_EQ(Form().lvAdvance.size(), 2u);
  EXPECT_EQ(Form().lvAdvance[0].Domain, "a.example");
  EXPECT_EQ(Form().lvAdvance[1].Domain, "c.example");
}

// A label for the trace, the body of the NetworkMode section, and the mode name that
// getNetworkMode should return.
struct ModeCase {
  const char* label;
  const char* network_mode_section;
  std::string expected_mode;
};

TEST_F(SettingsTest, StoredNetworkModeIsEnteredOnlyForListedEntries) {
  // The expected names show that the mode word is matched case-sensitively. An advance selection
  // must be the domain, a spaced colon and the port, exactly matching a listed entry. Any other
  // selection falls back to LAN.
  const ModeCase cases[] = {
      {"missing", "", "LAN"},
      {"local", "SelectedMode=Local\nSelectStr=\n", "LAN"},
      {"unknown word", "SelectedMode=Cloud\nSelectStr=team\n", "LAN"},
      {"wrong case", "SelectedMode=standard\nSelectStr=team\n", "LAN"},
      {"standard", "SelectedMode=Standard\nSelectStr=team\n", "Standard"},
      {"standard unlisted", "SelectedMode=Standard\nSelectStr=ghost\n", "LAN"},
      {"advance", "SelectedMode=Advance\nSelectStr=host.example : 9600\n", "Advance"},
      {"advance malformed", "SelectedMode=Advance\nSelectStr=host.example:9600\n", "LAN"},
      {"advance unlisted", "SelectedMode=Advance\nSelectStr=other.example : 9600\n", "LAN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from a fresh program, so selections and recorded calls from the previous
    // case cannot leak into it.
    Fresh();
    WriteIni("[frmSetting]\nlvStandard=1\nlvAdvance=1\n"
             "[lvStandard0]\nAccountName=team\nAccountPassword=" + MyEncrypt::EncodeStr("secret") + "\n"
             "[lvAdvance0]\nDomain=host.example\nPort=9600\n"
             "[NetworkMode]\n" + c.network_mode_section);
    Frm().LoadAtStartup();

    const TNetworkModeInfo mode = NetworkModeInfo->get();
    EXPECT_EQ(getNetworkMode(mode), c.expected_mode);
    // Entering a stored mode at startup never triggers a network restart, whichever mode results.
    EXPECT_EQ(effects_.Count("RestartNetwork"), 0);
    const bool standard = c.expected_mode == "Standard";
    const bool advance = c.expected_mode == "Advance";
    // The selected flag is set only on the entry of the mode that was entered, and is cleared on
    // the other list.
    EXPECT_EQ(Form().lvStandard[0].IsSelected, standard);
    EXPECT_EQ(Form().lvAdvance[0].IsSelected, advance);
    EXPECT_EQ(Records().StandardNetwork.getSelected().has_value(), standard);
    EXPECT_EQ(Records().AdvanceNetwork.getSelected().has_value(), advance);
    if (standard) {
      EXPECT_EQ(std::get<TStandardNetworkMode>(mode), (TStandardNetworkMode{"team", "secret"}));
    }
    if (advance) {
      EXPECT_EQ(std::get<TAdvanceNetworkMode>(mode), (TAdvanceNetworkMode{"host.example", "9600"}));
    }
  }
}

}  // namespace
}  // namespace hw
