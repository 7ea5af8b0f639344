/*
 * Tests TfrmSettingDialog over the SettingsTest base. A failed check shows its text at the failing
 * field, switches to that field's page and leaves the settings file and effects untouched. Applied
 * values must come back on the next run, cancel must discard edits, and OK must close only after a
 * good apply. The Line, Type, Tick and Spin helpers find widgets by field key through FieldWidget
 * and change them as a user would.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <optional>

#include "core/settings/settings_test_support.h"
#include "ui/shell/settings/frm_setting_dialog.h"

namespace hw {
namespace {

class SettingDialogTest : public testing_support::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    Frm().LoadAtStartup();
    // Saving first makes the file on disk match the loaded values, so later comparisons show only
    // writes made by the dialog.
    ASSERT_TRUE(Frm().SaveIni());
    dialog_.emplace(Frm());
  }
  void TearDown() override {
    dialog_.reset();
    SettingsTest::TearDown();
  }


 public:
  // Public because the case lambdas call these helpers through a SettingDialogTest reference.
  // qobject_cast gives null when the widget is not a line edit.
  QLineEdit* Line(const char* key) { return qobject_cast<QLineEdit*>(dialog_->FieldWidget(QString::fromLatin1(key))); }

  // As the user types it: the dialog notices the edit.
  void Type(const char* key, const char* text) {
    QLineEdit* edit = Line(key);
    ASSERT_NE(edit, nullptr) << key;
    edit->setText(QString::fromUtf8(text));
    // textEdited is emitted by hand because setText alone does not emit it.
    emit edit->textEdited(edit->text());
  }
  void Tick(const char* key, bool on) {
    auto* check = qobject_cast<QCheckBox*>(dialog_->FieldWidget(QString::fromLatin1(key)));
    ASSERT_NE(check, nullptr) << key;
    check->setChecked(on);
  }
  void Spin(const char* key, int value) {
    auto* spin = qobject_cast<QSpinBox*>(dialog_->FieldWidget(QString::fromLatin1(key)));
    ASSERT_NE(spin, nullptr) << key;
    spin->setValue(value);
  }


 protected:
  std::optional<TfrmSettingDialog> dialog_;
};

TEST_F(SettingDialogTest, EachFailedCheckShowsItsTextAtItsFieldAndChangesNothing) {
  // Each case gives a label, the edits, the field expected to carry the message, the message and
  // the page shown. Port 65536 is one past the range, "95x5" is not a number, "-5" is negative,
  // and "99,999,999,999,999" parses with its commas but exceeds 1099511627776. The last case has
  // two bad fields and expects the name to be reported, which fixes the order of the checks.
  const struct {
    const char* label;
    std::function<void(SettingDialogTest&)> edit;
    const char* field;
    const char* message;
    TSettingPage page;
  } cases[] = {
      {"empty name", [](auto& t) { t.Type("edtPcName", ""); }, "edtPcName", "Please input Computer Name",
       TSettingPage::Computer},
      {"port out of range", [](auto& t) { t.Type("edtPort", "65536"); }, "edtPort",
       "Port number is incorrect. Please Input a number between 1 and 65535", TSettingPage::Computer},
      {"port not a number", [](auto& t) { t.Type("edtPort", "95x5"); }, "edtPort",
       "Port number is incorrect. Please Input a number between 1 and 65535", TSettingPage::Computer},
      {"encryption without password", [](auto& t) { t.Tick("chkIsEncrypt", true); }, "edtEncPassword",
       "Please input Password", TSettingPage::Backup},
      {"passwords differ",
       [](auto& t) {
         t.Tick("chkIsEncrypt", true);
         t.Type("edtEncPassword", "secret");
         t.Type("edtEncRetypePassword", "secreT");
       },
       "edtEncRetypePassword", "Password and Retype Password are not matched", TSettingPage::Backup},
      {"security ID empty", [](auto& t) { t.Tick("chkIsCloudID", true); }, "edtCloudIDNum", "Please input ID Number",
       TSettingPage::Security},
      {"restore password empty", [](auto& t) { t.Tick("chkIsFileInvisible", true); }, "edtIvPassword",
       "Please input Restore Password", TSettingPage::Security},
      {"restore passwords differ",
       [](auto& t) {
         t.Tick("chkIsFileInvisible", true);
         t.Type("edtIvPassword", "one");
         t.Type("edtIvRetypePassword", "two");
       },
       "edtIvRetypePassword", "Password and Retype Restore Password are not matched", TSettingPage::Security},
      {"negative space", [](auto& t) { t.Type("edtMaxSpace", "-5"); }, "edtMaxSpace",
       "Please input a number of MB between 0 and 1099511627776", TSettingPage::Share},
      {"space beyond range", [](auto& t) { t.Type("edtMinSpace", "99,999,999,999,999"); }, "edtMinSpace",
       "Please input a number of MB between 0 and 1099511627776", TSettingPage::Share},
      {"LAN address not an address", [](auto& t) { t.Type("edtLanIp", "300.1.1.1"); }, "edtLanIp",
       "IP address is incorrect", TSettingPage::Computer},
      {"name checked before port", [](auto& t) { t.Type("edtPcName", ""); t.Type("edtPort", "0"); }, "edtPcName",
       "Please input Computer Name", TSettingPage::Computer},
  };
  const std::string ini_before = ReadIni();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Rejecting closes the dialog and drops the previous case's edits, so each case starts from
    // the saved values.
    dialog_->reject();  // a fresh start for each case
    dialog_->Open(nullptr);
    c.edit(*this);
    EXPECT_FALSE(dialog_->ApplyChanges());
    EXPECT_EQ(dialog_->FieldMessage(QString::fromLatin1(c.field)).toStdString(), c.message);
    EXPECT_EQ(dialog_->CurrentPage(), c.page);
    // A failed apply writes nothing and triggers no UpgradeCloudInfo.
    EXPECT_EQ(ReadIni(), ini_before);
    EXPECT_EQ(effects_.Count("UpgradeCloudInfo"), 0);
  }
  // A later good apply clears the text.
  dialog_->reject();
  dialog_->Open(nullptr);
  Type("edtPcName", "");
  // The message set by this failure must stay until the good apply below.
  EXPECT_FALSE(dialog_->ApplyChanges());
  Type("edtPcName", "desk");
  EXPECT_TRUE(dialog_->ApplyChanges());
  EXPECT_TRUE(dialog_->FieldMessage(QStringLiteral("edtPcName")).isEmpty());
}

TEST_F(SettingDialogTest, ApplyWritesTheFileThatTheNextRunReadsBack) {
  dialog_->Open(nullptr);
  // Apply stays disabled until a field changes, and disabled again after applying.
  EXPECT_FALSE(dialog_->ApplyButton()->isEnabled());
  Type("edtPcName", "desk-2");
  Spin("seSyncTime", 90);
  // A comma-grouped number is accepted and shown back as typed after reload.
  Type("edtMaxSpace", "20,480");
  Tick("chkIsEncrypt", true);
  Type("edtEncPassword", "pw");
  Type("edtEncRetypePassword", "pw");
  EXPECT_TRUE(dialog_->ApplyButton()->isEnabled());
  ASSERT_TRUE(dialog_->ApplyChanges());
  EXPECT_FALSE(dialog_->ApplyButton()->isEnabled());
  EXPECT_TRUE(IniHasLine("edtPcName=desk-2"));
  EXPECT_TRUE(IniHasLine("seSyncTime=90"));
  // No line ends in "=pw", so the password is not written in plain text.
  EXPECT_EQ(ReadIni().find("=pw\n"), std::string::npos);  // stored enciphered
  EXPECT_EQ(Line("edtEncPassword")->echoMode(), QLineEdit::Password);

  // Destroying the dialog and reloading the settings acts as the next run; the fields must come
  // from what Apply wrote.
  dialog_.reset();
  Fresh();
  Frm().LoadAtStartup();
  dialog_.emplace(Frm());
  EXPECT_EQ(Line("edtPcName")->text(), QStringLiteral("desk-2"));
  EXPECT_EQ(Line("edtMaxSpace")->text(), QStringLiteral("20,480"));
  EXPECT_EQ(Line("edtEncPassword")->text(), QStringLiteral("pw"));
  // seSyncTime feeds Records().SyncTime.
  EXPECT_EQ(Records().SyncTime.get().SyncMins, 90);
}

TEST_F(SettingDialogTest, CancelAndReopeningDiscardUnappliedEdits) {
  const std::string name = Form().edtPcName;
  const std::string ini_before = ReadIni();
  dialog_->Open(nullptr);
  Type("edtPcName", "typed but not applied");
  dialog_->reject();
  EXPECT_FALSE(dialog_->isVisible());
  dialog_->Open(nullptr);
  // Reopening shows the saved name, and the records and the file are unchanged.
  EXPECT_EQ(Line("edtPcName")->text().toStdString(), name);
  EXPECT_EQ(Records().Pc.get().PcName, name);
  EXPECT_EQ(ReadIni(), ini_before);
}

TEST_F(SettingDialogTest, OkStaysOpenOnAFailedCheckAndClosesAfterApplying) {
  // OpenAt starts the dialog on the Backup page.
  dialog_->OpenAt(nullptr, TSettingPage::Backup, QStringLiteral("seSyncTime"));
  EXPECT_EQ(dialog_->CurrentPage(), TSettingPage::Backup);
  Type("edtPort", "0");
  dialog_->accept();
  // OK with a bad port keeps the dialog open and moves to the page of the failing field.
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(dialog_->CurrentPage(), TSettingPage::Computer);
  Type("edtPort", "9700");
  dialog_->accept();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_TRUE(IniHasLine("edtPort=9700"));
  // The port change restarts the network once.
  EXPECT_EQ(effects_.Count("RestartNetwork"), 1);
}

}  // namespace
}  // namespace hw
