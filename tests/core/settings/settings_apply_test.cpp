/*
 * Tests validating and applying the settings form through the SettingsTest fixture. There,
 * effects_ records each side-effect call as text, and Frm() drives load, apply, cancel and network
 * menu choices. Apply validates first and, on failure, leaves records, file and effects untouched.
 * On success it saves, clamps out-of-range values and runs several side effects only when their
 * inputs changed, with at most one network restart per apply. The network mode moves between LAN,
 * Standard and Advance as the list selection changes, and is written as SelectedMode and
 * SelectStr.
 */
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "settings_test_support.h"

namespace hw {
namespace {

using testing_support::SettingsTest;

// Each case edits the form and names how many RestartNetwork calls the following apply must make.
struct RestartCase {
  const char* label;
  std::function<void(TSettingForm&)> edit;
  int restarts;
};

TEST_F(SettingsTest, NetworkRestartsOnceOnlyWhenAGroupAskedForIt) {
  const RestartCase cases[] = {
      {"nothing changed", [](TSettingForm&) {}, 0},
      {"password hint only", [](TSettingForm& f) { f.edtEncPasswordHint = "my cat"; }, 0},
      {"transfer and share", [](TSettingForm& f) { f.seUploadThread = 3; f.edtMaxSpace = 1; }, 0},
      {"port", [](TSettingForm& f) { f.edtPort = "9700"; }, 1},
      {"computer name", [](TSettingForm& f) { f.edtPcName = "renamed"; }, 1},
      {"security ID on", [](TSettingForm& f) { f.chkIsCloudID = true; f.edtCloudIDNum = "42"; }, 1},
      {"port, name and security ID together",
       [](TSettingForm& f) {
         f.edtPort = "9700";
         f.edtPcName = "renamed";
         f.chkIsCloudID = true;
         f.edtCloudIDNum = "42";
       },
       1},
  };
  // Each case deletes the ini file, calls Fresh and loads, then clears the calls made by
  // LoadAtStartup, so only the apply's calls are counted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove(IniPath());
    Fresh();
    Frm().LoadAtStartup();
    effects_.calls.clear();

    c.edit(Form());
    const TSettingApplyResult result = Frm().Apply();
    ASSERT_TRUE(result.Applied());
    EXPECT_TRUE(result.Saved);
    // The last case changes three restart-worthy groups yet expects one restart, so restarts merge
    // within an apply.
    EXPECT_EQ(effects_.Count("RestartNetwork"), c.restarts);
    // UpgradeCloudInfo runs once on every apply, even when nothing changed.
    EXPECT_EQ(effects_.Count("UpgradeCloudInfo"), 1);
  }
}

TEST_F(SettingsTest, ValidationReportsTheFirstFailureInOrder) {
  const struct {
    const char* label;
    std::function<void(TSettingForm&)> edit;
    TSettingValidation expected;
  } cases[] = {
      {"no name, bad port", [](TSettingForm& f) { f.edtPcName = ""; f.edtPort = "0"; },
       {"Please input Computer Name", "edtPcName", TSettingPage::Computer}},
      {"port zero", [](TSettingForm& f) { f.edtPort = "0"; },
       {"Port number is incorrect. Please Input a number between 1 and 65535", "edtPort", TSettingPage::Computer}},
      {"port too big", [](TSettingForm& f) { f.edtPort = "65536"; },
       {"Port number is incorrect. Please Input a number between 1 and 65535", "edtPort", TSettingPage::Computer}},
      {"port not a number", [](TSettingForm& f) { f.edtPort = "95a"; },
       {"Port number is incorrect. Please Input a number between 1 and 65535", "edtPort", TSettingPage::Computer}},
      {"encryption without password",
       [](TSettingForm& f) {
         f.chkIsEncrypt = true;
         f.chkIsCloudID = true;
       },
       {"Please input Password", "edtEncPassword", TSettingPage::Backup}},
      {"encryption password retyped wrong",
       [](TSettingForm& f) {
         f.chkIsEncrypt = true;
         f.edtEncPassword = "a";
         f.edtEncRetypePassword = "b";
       },
       {"Password and Retype Password are not matched", "edtEncRetypePassword", TSettingPage::Backup}},
      {"security ID empty", [](TSettingForm& f) { f.chkIsCloudID = true; },
       {"Please input ID Number", "edtCloudIDNum", TSettingPage::Security}},
      {"restore password empty", [](TSettingForm& f) { f.chkIsFileInvisible = true; },
       {"Please input Restore Password", "edtIvPassword", TSettingPage::Security}},
      {"restore password retyped wrong",
       [](TSettingForm& f) {
         f.chkIsFileInvisible = true;
         f.edtIvPassword = "x";
         f.edtIvRetypePassword = "y";
       },
       {"Password and Retype Restore Password are not matched", "edtIvRetypePassword", TSettingPage::Security}},
      {"password the cipher would mangle",
       [](TSettingForm& f) {
         f.chkIsEncrypt = true;
         f.edtEncPassword = f.edtEncRetypePassword = "\xD0\xBF\xD0\xB0\xD1\x80";  // Cyrillic
       },
       {"Password contains characters that can not be saved", "edtEncPassword", TSettingPage::Backup}},
  };
  // Each form starts with only a computer name, which passes the first check. The expected
  // failures show the check order: name, port, encryption password, security ID, then restore
  // password. For example, an empty name with port 0 reports the name, and encryption without a
  // password reports the Backup page even with the security ID also on and empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TSettingForm form;
    form.edtPcName = "pc";
    c.edit(form);
    // Ports must be whole numbers from 1 to 65535, so "95a" fails like 0 and 65536.
    EXPECT_EQ(ValidateSettingForm(form), c.expected);
  }

  TSettingForm fine;
  fine.edtPcName = "pc";
  fine.chkIsEncrypt = true;
  fine.edtEncPassword = fine.edtEncRetypePassword = "caf\xC3\xA9";  // Latin-1 survives the cipher
  EXPECT_EQ(ValidateSettingForm(fine), std::nullopt);
}

TEST_F(SettingsTest, FailedValidationChangesNeitherRecordsNorFile) {
  Frm().LoadAtStartup();
  const std::string file_before = ReadIni();
  effects_.calls.clear();

  // A valid port change paired with a refused security ID must not slip through. The port stays at
  // its loaded value, and the file and effects are unchanged.
  Form().edtPort = "9700";
  Form().chkIsCloudID = true;  // without an ID: refused
  const TSettingApplyResult result = Frm().Apply();
  ASSERT_FALSE(result.Applied());
  EXPECT_EQ(result.Invalid->Message, "Please input ID Number");
  EXPECT_EQ(Records().Pc.get().LanPort, "9595");
  EXPECT_EQ(ReadIni(), file_before);
  EXPECT_TRUE(effects_.calls.empty());
}

TEST_F(SettingsTest, RemovingTheSelectedAccountFallsBackToLan) {
  // Two accounts are stored, with team selected in Standard mode.
  WriteIni("[frmSetting]\nlvStandard=2\n"
           "[lvStandard0]\nAccountName=team\nAccountPassword=" + MyEncrypt::EncodeStr("secret") + "\n"
           "[lvStandard1]\nAccountName=family\nAccountPassword=" + MyEncrypt::EncodeStr("pw") + "\n"
           "[NetworkMode]\nSelectedMode=Standard\nSelectStr=team\n");
  Frm().LoadAtStartup();
  ASSERT_EQ(getNetworkMode(NetworkModeInfo->get()), "Standard");
  effects_.calls.clear();

  // Erasing the first row removes team, the selected account, which drops the mode back to LAN
  // with one restart.
  Form().lvStandard.erase(Form().lvStandard.begin());
  ASSERT_TRUE(Frm().Apply().Applied());

  EXPECT_TRUE(std::holds_alternative<TLanNetworkMode>(NetworkModeInfo->get()));
  EXPECT_TRUE(IniHasLine("SelectedMode=Local"));
  EXPECT_TRUE(IniHasLine("SelectStr="));
  EXPECT_EQ(effects_.Count("RestartNetwork"), 1);
  EXPECT_TRUE(effects_.Has("MenuRemoveAccount(team)"));
  EXPECT_FALSE(Records().StandardNetwork.getSelected().has_value());
  EXPECT_FALSE(Records().StandardNetwork.getAccount("team").has_value());
  EXPECT_TRUE(Records().StandardNetwork.getAccount("family").has_value());
  // The section count drops to 1 and no second section is left behind, since the remaining account
  // is rewritten from section 0.
  EXPECT_TRUE(IniHasLine("lvStandard=1"));
  EXPECT_EQ(ReadIni().find("[lvStandard1]"), std::string::npos);  // no stale section left

  // Reloading from the file shows that LAN mode and the single family account were saved.
  Fresh();
  Frm().LoadAtStartup();
  EXPECT_TRUE(std::holds_alternative<TLanNetworkMode>(NetworkModeInfo->get()));
  ASSERT_EQ(Form().lvStandard.size(), 1u);
  EXPECT_EQ(Form().lvStandard[0].AccountName, "family");
}

TEST_F(SettingsTest, SelectingAnAccountOrChangingItsPasswordEntersStandardMode) {
  Frm().LoadAtStartup();
  effects_.calls.clear();

  // Adding a selected account enters Standard mode with its password, adds and marks it in the
  // menu, and restarts once.
  Form().lvStandard.push_back({"team", "secret", true});
  ASSERT_TRUE(Frm().Apply().Applied());
  EXPECT_EQ(std::get<TStandardNetworkMode>(NetworkModeInfo->get()), (TStandardNetworkMode{"team", "secret"}));
  EXPECT_TRUE(IniHasLine("SelectedMode=Standard"));
  EXPECT_TRUE(IniHasLine("SelectStr=team"));
  EXPECT_TRUE(effects_.Has("MenuAddAccount(team)"));
  EXPECT_TRUE(effects_.Has("MenuMarkAccount(team)"));
  EXPECT_EQ(effects_.Count("RestartNetwork"), 1);

  effects_.calls.clear();
  // Changing only the selected account's password restarts again, while the third apply with
  // nothing changed does not.
  Form().lvStandard[0].Password = "changed";
  ASSERT_TRUE(Frm().Apply().Applied());
  EXPECT_EQ(std::get<TStandardNetworkMode>(NetworkModeInfo->get()).Password, "changed");
  EXPECT_EQ(effects_.Count("RestartNetwork"), 1);

  effects_.calls.clear();
  ASSERT_TRUE(Frm().Apply().Applied());  // same selection, same password
  EXPECT_EQ(effects_.Count("RestartNetwork"), 0);
}

TEST_F(SettingsTest, SelectingAnAddressSwitchesFromAccountToAdvance) {
  Frm().LoadAtStartup();
  Form().lvStandard = {{"team", "secret", true}};
  Form().lvAdvance = {{"host.example", "9600", false}};
  ASSERT_TRUE(Frm().Apply().Applied());
  effects_.calls.clear();

  // Moving the selection from the account to the address switches to Advance mode. SelectStr uses
  // the " : " address text, while the menu mark uses host:port with no spaces.
  Form().lvStandard[0].IsSelected = false;
  Form().lvAdvance[0].IsSelected = true;
  ASSERT_TRUE(Frm().Apply().Applied());
  EXPECT_EQ(std::get<TAdvanceNetworkMode>(NetworkModeInfo->get()),
            (TAdvanceNetworkMode{"host.example", "9600"}));
  EXPECT_TRUE(IniHasLine("SelectedMode=Advance"));
  EXPECT_TRUE(IniHasLine("SelectStr=host.example : 9600"));
  EXPECT_FALSE(Records().StandardNetwork.getSelected().has_value());
  EXPECT_TRUE(Records().AdvanceNetwork.getSelected().has_value());
  EXPECT_TRUE(effects_.Has("MenuMarkInternet(host.example:9600)"));
  EXPECT_EQ(effects_.Count("RestartNetwork"), 1);
}

TEST_F(SettingsTest, StartAtLogOnFollowsTheFlagButNeverOnFirstApply) {
  WriteIni("[frmSetting]\nchkRunAppStartup=1\n");
  // Loading never calls StartAtLogOn even with the flag set. After that, each apply that changes
  // the flag calls it once with 0 or 1.
  Frm().LoadAtStartup();
  EXPECT_EQ(effects_.Count("StartAtLogOn"), 0);

  Form().chkRunAppStartup = false;
  Frm().Apply();
  Form().chkRunAppStartup = true;
  Frm().Apply();
  Frm().Apply();  // unchanged: left alone
  std::vector<std::string> startup_calls;
  for (const auto& call : effects_.calls) {
    // rfind at position 0 is a prefix test, keeping only StartAtLogOn calls.
    if (call.rfind("StartAtLogOn", 0) == 0) startup_calls.push_back(call);
  }
  EXPECT_EQ(startup_calls, (std::vector<std::string>{"StartAtLogOn(0)", "StartAtLogOn(1)"}));
}

TEST_F(SettingsTest, SideEffectsThatWaitForAUserApply) {
  // Loading pushes the upload thread count and sync time, but not the share path or the
  // lost-connection scan.
  Frm().LoadAtStartup();
  EXPECT_EQ(effects_.Count("LostConnScanNow"), 0);
  EXPECT_EQ(effects_.Count("AddSharePath"), 0);
  EXPECT_TRUE(effects_.Has("UploadThreads(5)"));
  EXPECT_TRUE(effects_.Has("ShowSyncTime(60)"));
  const std::string old_path = Records().Share.get().SharePath;
  effects_.calls.clear();

  Form().edtSharePath = DataFolder() + "elsewhere";
  Form().seSyncTime = 15;
  // A user apply that moves the share path adds the new path, removes the old one, and triggers
  // one scan and one cloud refresh. A new sync time is shown and refreshed.
  ASSERT_TRUE(Frm().Apply().Applied());
  EXPECT_EQ(effects_.Count("LostConnScanNow"), 1);
  EXPECT_TRUE(effects_.Has("AddSharePath(" + DataFolder() + "elsewhere)"));
  EXPECT_TRUE(effects_.Has("RemoveSharePath(" + old_path + ")"));
  EXPECT_EQ(effects_.Count("RefreshCloudNow"), 1);
  EXPECT_TRUE(effects_.Has("ShowSyncTime(15)"));
  EXPECT_EQ(effects_.Count("RefreshSyncTime"), 1);
}

TEST_F(SettingsTest, ApplyClampsValuesFromAnyCaller) {
  Frm().LoadAtStartup();
  Form().seUploadThread = 500;
  Form().edtMaxSpace = -3;
  Form().cbbIP = 99;
  // 500 upload threads clamp to 10 and a negative maximum space to 0. An IP index past the list
  // resets to 0, which is written back to the form.
  ASSERT_TRUE(Frm().Apply().Applied());
  EXPECT_EQ(Records().Transfer.get().UpThreadCount, 10);
  EXPECT_EQ(Records().Share.get().MaxSpace, 0);
  EXPECT_EQ(Form().cbbIP, 0);
}

TEST_F(SettingsTest, CancelPutsTheAppliedValuesBack) {
  Frm().LoadAtStartup();
  Form().lvAdvance = {{"host.example", "9600", false}};
  Form().chkIsFileInvisible = true;
  Form().edtIvPassword = Form().edtIvRetypePassword = "restore";
  ASSERT_TRUE(Frm().Apply().Applied());

  const TSettingForm applied = Form();
  Form().edtPcName = "edited";
  Form().seCopyCount = 9;
  Form().lvAdvance.clear();
  Form().edtIvRetypePassword = "half typed";
  // SetCancelSettings restores the form from the last applied values. This includes list rows and
  // both restore password fields, and discards every edit made since.
  Frm().SetCancelSettings();

  EXPECT_EQ(Form().edtPcName, applied.edtPcName);
  EXPECT_EQ(Form().seCopyCount, applied.seCopyCount);
  EXPECT_EQ(Form().lvAdvance, applied.lvAdvance);
  EXPECT_EQ(Form().edtIvPassword, "restore");
  EXPECT_EQ(Form().edtIvRetypePassword, "restore");
  EXPECT_EQ(Form().cbbIP, applied.cbbIP);
}

TEST_F(SettingsTest, NetworkMenuAsksBeforeRestartingTheModeInUse) {
  Frm().LoadAtStartup();
  Form().lvStandard = {{"team", "secret", false}};
  ASSERT_TRUE(Frm().Apply().Applied());
  effects_.calls.clear();

  effects_.confirm_restart = false;
  // LAN is still in use because team was added unselected. Choosing the mode already in use asks
  // kRestartNetworkQuestion and, when declined, returns false without a restart.
  EXPECT_FALSE(Frm().ChooseLanNetwork());  // LAN is in use: asked, declined
  EXPECT_TRUE(effects_.Has(std::string("Confirm(") + kRestartNetworkQuestion + ")"));
  EXPECT_EQ(effects_.Count("RestartNetwork"), 0);

  EXPECT_TRUE(Frm().ChooseAccount("team"));  // a different mode: no question
  EXPECT_EQ(effects_.Count("Confirm"), 1);
  EXPECT_EQ(effects_.Count("RestartNetwork"), 1);
  EXPECT_TRUE(Form().lvStandard[0].IsSelected);
  EXPECT_TRUE(Records().StandardNetwork.getSelected().has_value());
  EXPECT_TRUE(IniHasLine("SelectStr=team"));

  effects_.confirm_restart = true;
  // Once team is in use, choosing it again asks; with the answer yes it restarts. An unknown
  // account returns false.
  EXPECT_TRUE(Frm().ChooseAccount("team"));
  EXPECT_EQ(effects_.Count("Confirm"), 2);
  EXPECT_EQ(effects_.Count("RestartNetwork"), 2);
  EXPECT_FALSE(Frm().ChooseAccount("nobody"));
}

}  // namespace
}  // namespace hw
