/*
 * Builds the eight settings pages and moves values between their widgets and a TSettingForm. Each
 * AddRow registers a field widget and a hidden message label under its settings key, and the
 * dialog uses those keys to focus a field or show a failed check next to it. Editing widgets
 * report user changes through Changed, which stays silent while Load fills them. The account and
 * address lists are edited as copies in accounts_ and addresses_ and reach the form only in Store,
 * and CheckTexts checks the free-text fields that Store would otherwise skip or keep.
 */
#include "ui/shell/settings/setting_dialog_fields.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/settings/settings_file.h"
#include "core/util/net_identity.h"

namespace hw {

namespace {

// Both helpers convert through UTF-8, so names with non-ASCII characters pass unchanged between
// the form and the widgets.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Grouped by "," whatever the locale, as the settings file reader accepts.
QString GroupedMegabytes(std::int64_t value) {
  QString digits = QString::number(value < 0 ? -value : value);
  // Commas are inserted from the right, every three digits. Example: 1234567 gives "1234567"; i
  // starts at 4 giving "1234,567", then 1 giving "1,234,567". For -2500 the digits "2500" become
  // "2,500", then the sign is put back: "-2,500".
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
  return value < 0 ? QStringLiteral("-") + digits : digits;
}

// A fixed mask, so the list shows nothing about a password's length.
constexpr const char* kSecretMask = "******";

}  // namespace

// The pages are built once here and the widgets live as long as the tab widget; changed is called
// on each user edit outside a Load.
TSettingDialogFields::TSettingDialogFields(QTabWidget* pages, std::function<void()> changed)
    : changed_(std::move(changed)) {
  // Tab order follows TSettingPage, so a page value is a tab index.
  pages->addTab(BuildComputerPage(), QStringLiteral("Computer"));
  pages->addTab(BuildNetworkPage(), QStringLiteral("Remote Network"));
  pages->addTab(BuildTransferPage(), QStringLiteral("Transfer"));
  pages->addTab(BuildBackupPage(), QStringLiteral("Backup"));
  pages->addTab(BuildSharePage(), QStringLiteral("Shared Space"));
  pages->addTab(BuildSecurityPage(), QStringLiteral("Security"));
  pages->addTab(BuildApplicationPage(), QStringLiteral("Application"));
  pages->addTab(BuildReceivePage(), QStringLiteral("File Transfer and Search"));
}

// Called by every editing widget; nothing is reported while Load runs or when no callback was
// given.
void TSettingDialogFields::Changed() const {
  if (!loading_ && changed_) changed_();
}

// All editable text fields come from here; secret ones hide their text and offer no copy or drag
// path out of the field.
QLineEdit* TSettingDialogFields::NewLine(bool secret) {
  auto* edit = new QLineEdit;
  if (secret) {
    edit->setEchoMode(QLineEdit::Password);
    // Secrets never leave the field through the clipboard or drag.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setDragEnabled(false);
  }
  // textEdited fires only for user typing, not for setText, so text set by code must call Changed
  // itself, as the Browse button does.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { Changed(); });
  return edit;
}

QSpinBox* TSettingDialogFields::NewSpin(int low, int high) {
  auto* spin = new QSpinBox;
  spin->setRange(low, high);
  // valueChanged also fires for setValue, which is why Load sets loading_ while it fills the spin
  // boxes.
  QObject::connect(spin, &QSpinBox::valueChanged, spin, [this] { Changed(); });
  return spin;
}

QSlider* TSettingDialogFields::NewSpeed() {
  auto* slider = new QSlider(Qt::Horizontal);
  // Three steps, 0 to 2, matching the "Slow - Normal - Fast" label on the transfer page.
  slider->setRange(0, 2);
  slider->setPageStep(1);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(1);
  QObject::connect(slider, &QSlider::valueChanged, slider, [this] { Changed(); });
  return slider;
}

QCheckBox* TSettingDialogFields::NewCheck(const QString& caption) {
  auto* check = new QCheckBox(caption);
  // toggled also fires for setChecked during a load; Changed filters those out through loading_.
  QObject::connect(check, &QCheckBox::toggled, check, [this] { Changed(); });
  return check;
}

// The widget's object name becomes the settings key. The message label sits hidden in its own row
// under the field and is looked up by the same key; registering a key again replaces the earlier
// entry.
void TSettingDialogFields::AddRow(QFormLayout* layout, const QString& caption, const QString& key, QWidget* field) {
  field->setObjectName(key);
  if (caption.isEmpty()) {
    layout->addRow(field);
  } else {
    layout->addRow(caption, field);
  }
  auto* message = new QLabel;
  message->setTextFormat(Qt::PlainText);
  message->setStyleSheet(QStringLiteral("color: #c0392b;"));
  message->setWordWrap(true);
  message->setVisible(false);
  layout->addRow(QString(), message);
  fields_.insert(key, field);
  messages_.insert(key, message);
}

// A folder row is a text field with a Browse button, plus a note row below it for the asynchronous
// folder check.
QLineEdit* TSettingDialogFields::AddFolderRow(QFormLayout* layout, const QString& caption, const QString& key) {
  auto* row = new QWidget;
  auto* row_layout = new QHBoxLayout(row);
  row_layout->setContentsMargins(0, 0, 0, 0);
  QLineEdit* edit = NewLine();
  auto* browse = new QPushButton(QStringLiteral("Browse..."));
  row_layout->addWidget(edit, 1);
  row_layout->addWidget(browse);
  QObject::connect(browse, &QPushButton::clicked, edit, [this, edit] {
    // The chooser starts at the folder already typed; Cancel returns an empty string and leaves
    // the field as it was.
    const QString chosen = QFileDialog::getExistingDirectory(edit->window(), QString(), edit->text());
    if (chosen.isEmpty()) return;
    edit->setText(chosen);
    Changed();
    // setText emits neither textEdited nor editingFinished, so both the change and the re-check
    // are triggered by hand.
    emit edit->editingFinished();  // the dialog checks the folder again
  });
  AddRow(layout, caption, key, row);
  // Replaces the row container that AddRow registered under this key, so FieldWidget returns the
  // line edit.
  fields_.insert(key, edit);  // focus goes to the text itself
  auto* note = new QLabel;
  note->setTextFormat(Qt::PlainText);
  layout->addRow(QString(), note);
  // Notes are keyed by the line edit; FolderNote gives null for any field that is not a folder
  // row.
  folder_notes_.insert(edit, note);
  return edit;
}

QLabel* TSettingDialogFields::FolderNote(const QLineEdit* folder) const { return folder_notes_.value(folder, nullptr); }

QWidget* TSettingDialogFields::BuildComputerPage() {
  auto* page = new QWidget;
  auto* layout = new QFormLayout(page);
  // Not made by NewLine: the ID is read-only, reports no changes, and Store never writes it back.
  pc_id_ = new QLineEdit;
  pc_id_->setReadOnly(true);
  AddRow(layout, QStringLiteral("Computer ID:"), QStringLiteral("edtPcID"), pc_id_);
  AddRow(layout, QStringLiteral("Computer Name:"), QStringLiteral("edtPcName"), pc_name_ = NewLine());
  ip_ = new QComboBox;
  // Also fires when Load clears and refills the list; loading_ keeps those from counting as edits.
  QObject::connect(ip_, &QComboBox::currentIndexChanged, ip_, [this] { Changed(); });
  AddRow(layout, QStringLiteral("LAN IP:"), QStringLiteral("cbbIP"), ip_);
  AddRow(layout, QStringLiteral("Other LAN IP:"), QStringLiteral("edtLanIp"), lan_ip_ = NewLine());
  lan_ip_->setPlaceholderText(QStringLiteral("optional, overrides the list above"));
  AddRow(layout, QStringLiteral("LAN Port:"), QStringLiteral("edtPort"), port_ = NewLine());
  AddRow(layout, QStringLiteral("Listen on IP:"), QStringLiteral("edtListenIp"), listen_ip_ = NewLine());
  AddRow(layout, QStringLiteral("Discovery Port (UDP):"), QStringLiteral("edtUdpPort"), udp_port_ = NewLine());
  AddRow(layout, QStringLiteral("Broadcast IP:"), QStringLiteral("edtBroadcastIp"), broadcast_ip_ = NewLine());
  AddRow(layout, QString(), QStringLiteral("chkUpnp"), upnp_ = NewCheck(QStringLiteral("Map the port on the router (UPnP)")));
  return page;
}

QWidget* TSettingDialogFields::BuildNetworkPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);

  auto* service = new QFormLayout;
  AddRow(service, QStringLiteral("Group web service:"), QStringLiteral("edtWebServiceUrl"), web_service_ = NewLine());
  layout->addLayout(service);

  // Group accounts.
  auto* accounts_box = new QGroupBox(QStringLiteral("Group Accounts"));
  auto* accounts_layout = new QFormLayout(accounts_box);
  accounts_view_ = new QTreeWidget;
  accounts_view_->setRootIsDecorated(false);
  accounts_view_->setHeaderLabels({QStringLiteral("Account"), QStringLiteral("Password"), QStringLiteral("In Use")});
  AddRow(accounts_layout, QString(), QStringLiteral("lvStandard"), accounts_view_);
  auto* account_row = new QWidget;
  auto* account_row_layout = new QHBoxLayout(account_row);
  account_row_layout->setContentsMargins(0, 0, 0, 0);
  // The draft name and password are plain fields without the change hook: typing there marks
  // nothing pending, only Add does.
  new_account_ = new QLineEdit;
  new_account_->setPlaceholderText(QStringLiteral("Account name"));
  new_account_password_ = new QLineEdit;
  new_account_password_->setEchoMode(QLineEdit::Password);
  new_account_password_->setPlaceholderText(QStringLiteral("Password"));
  auto* add_account = new QPushButton(QStringLiteral("Add"));
  auto* remove_account = new QPushButton(QStringLiteral("Remove"));
  auto* use_account = new QPushButton(QStringLiteral("Use"));
  for (QWidget* w : {static_cast<QWidget*>(new_account_), static_cast<QWidget*>(new_account_password_),
                     static_cast<QWidget*>(add_account), static_cast<QWidget*>(remove_account),
                     static_cast<QWidget*>(use_account)}) {
    account_row_layout->addWidget(w);
  }
  accounts_layout->addRow(account_row);
  layout->addWidget(accounts_box);

  // The name is trimmed; the password is taken as typed, spaces included.
  QObject::connect(add_account, &QPushButton::clicked, accounts_view_, [this] {
    const std::string name = S(new_account_->text().trimmed());
    const std::string password = S(new_account_password_->text());
    if (name.empty() || password.empty()) return;  // such an entry would be dropped on the next load
    // Names are compared exactly, so "Team" and "team" are two accounts.
    auto it = std::find_if(accounts_.begin(), accounts_.end(), [&](const auto& a) { return a.AccountName == name; });
    if (it == accounts_.end()) {
      // A new account is never the one in use until Use is pressed.
      accounts_.push_back({name, password, false});
    } else {
      it->Password = password;  // a known account takes the new password
    }
    new_account_->clear();
    new_account_password_->clear();
    ShowLists();
    Changed();
  });
  QObject::connect(remove_account, &QPushButton::clicked, accounts_view_, [this] {
    // ShowLists adds items in vector order, so the row index is the vector index; with no current
    // item it is -1 and nothing happens.
    const int row = accounts_view_->indexOfTopLevelItem(accounts_view_->currentItem());
    if (row < 0 || row >= static_cast<int>(accounts_.size())) return;
    accounts_.erase(accounts_.begin() + row);
    ShowLists();
    Changed();
  });
  QObject::connect(use_account, &QPushButton::clicked, accounts_view_, [this] {
    const int row = accounts_view_->indexOfTopLevelItem(accounts_view_->currentItem());
    if (row < 0 || row >= static_cast<int>(accounts_.size())) return;
    // Marks the chosen account and passes empty values for the address list, the same calls the
    // Use Local Network button makes for both lists.
    SelectAccount(accounts_, accounts_[static_cast<std::size_t>(row)].AccountName);
    SelectInternet(addresses_, "", "");
    ShowLists();
    Changed();
  });

  // Direct addresses.
  auto* addresses_box = new QGroupBox(QStringLiteral("Computers on the Internet"));
  auto* addresses_layout = new QFormLayout(addresses_box);
  addresses_view_ = new QTreeWidget;
  addresses_view_->setRootIsDecorated(false);
  addresses_view_->setHeaderLabels({QStringLiteral("Domain or IP"), QStringLiteral("Port"), QStringLiteral("In Use")});
  AddRow(addresses_layout, QString(), QStringLiteral("lvAdvance"), addresses_view_);
  auto* address_row = new QWidget;
  auto* address_row_layout = new QHBoxLayout(address_row);
  address_row_layout->setContentsMargins(0, 0, 0, 0);
  new_domain_ = new QLineEdit;
  new_domain_->setPlaceholderText(QStringLiteral("Domain or IP"));
  new_port_ = new QLineEdit;
  new_port_->setPlaceholderText(QStringLiteral("Port"));
  auto* add_address = new QPushButton(QStringLiteral("Add"));
  auto* remove_address = new QPushButton(QStringLiteral("Remove"));
  auto* use_address = new QPushButton(QStringLiteral("Use"));
  for (QWidget* w : {static_cast<QWidget*>(new_domain_), static_cast<QWidget*>(new_port_),
                     static_cast<QWidget*>(add_address), static_cast<QWidget*>(remove_address),
                     static_cast<QWidget*>(use_address)}) {
    address_row_layout->addWidget(w);
  }
  addresses_layout->addRow(address_row);
  layout->addWidget(addresses_box);

  auto* lan = new QPushButton(QStringLiteral("Use Local Network"));
  layout->addWidget(lan, 0, Qt::AlignLeft);

  QObject::connect(add_address, &QPushButton::clicked, addresses_view_, [this] {
    const std::string domain = S(new_domain_->text().trimmed());
    const std::string port = S(new_port_->text().trimmed());
    // With an empty domain the add does nothing and hides the message; a domain with a port that
    // fails IsPortStr shows the port message under the address list.
    if (domain.empty() || !MyParseHost::IsPortStr(port)) {
      QLabel* message = messages_.value(QStringLiteral("lvAdvance"));
      message->setText(QStringLiteral("Port number is incorrect. Please Input a number between 1 and 65535"));
      message->setVisible(!domain.empty());
      return;
    }
    messages_.value(QStringLiteral("lvAdvance"))->setVisible(false);
    // An address with the same domain and port is not added a second time; the draft fields are
    // cleared either way.
    if (!FindInternet(addresses_, domain, port)) addresses_.push_back({domain, port, false});
    new_domain_->clear();
    new_port_->clear();
    ShowLists();
    Changed();
  });
  QObject::connect(remove_address, &QPushButton::clicked, addresses_view_, [this] {
    const int row = addresses_view_->indexOfTopLevelItem(addresses_view_->currentItem());
    if (row < 0 || row >= static_cast<int>(addresses_.size())) return;
    addresses_.erase(addresses_.begin() + row);
    ShowLists();
    Changed();
  });
  // Marks the chosen address and passes an empty name for the account list, the mirror of the
  // account Use button.
  QObject::connect(use_address, &QPushButton::clicked, addresses_view_, [this] {
    const int row = addresses_view_->indexOfTopLevelItem(addresses_view_->currentItem());
    if (row < 0 || row >= static_cast<int>(addresses_.size())) return;
    const auto& chosen = addresses_[static_cast<std::size_t>(row)];
    SelectInternet(addresses_, chosen.Domain, chosen.Port);
    SelectAccount(accounts_, "");
    ShowLists();
    Changed();
  });
  // Passes empty values to both lists, so neither an account nor an address stays marked in use.
  QObject::connect(lan, &QPushButton::clicked, addresses_view_, [this] {
    SelectAccount(accounts_, "");
    SelectInternet(addresses_, "", "");
    ShowLists();
    Changed();
  });
  return page;
}

// Both views are cleared and refilled from the vectors after each list edit, which also clears the
// current row.
void TSettingDialogFields::ShowLists() {
  // Names and addresses may come from anywhere: tree items show plain text.
  accounts_view_->clear();
  for (const auto& account : accounts_) {
    auto* item = new QTreeWidgetItem(accounts_view_);  // owned by the view
    item->setText(0, Q(account.AccountName));
    // The password column always shows the same mask, never the stored password.
    item->setText(1, QString::fromLatin1(kSecretMask));
    item->setText(2, account.IsSelected ? QStringLiteral("Yes") : QString());
  }
  addresses_view_->clear();
  for (const auto& address : addresses_) {
    auto* item = new QTreeWidgetItem(addresses_view_);  // owned by the view
    item->setText(0, Q(address.Domain));
    item->setText(1, Q(address.Port));
    item->setText(2, address.IsSelected ? QStringLiteral("Yes") : QString());
  }
}

QWidget* TSettingDialogFields::BuildTransferPage() {
  auto* page = new QWidget;
  auto* layout = new QFormLayout(page);
  layout->addRow(new QLabel(QStringLiteral("Speed: Slow - Normal - Fast")));
  AddRow(layout, QStringLiteral("Upload speed:"), QStringLiteral("trbUpSpeed"), up_speed_ = NewSpeed());
  AddRow(layout, QStringLiteral("Download speed:"), QStringLiteral("trbDownSpeed"), down_speed_ = NewSpeed());
  // The spin box ranges bound what can be typed: 1 to 10 threads each way.
  AddRow(layout, QStringLiteral("Upload threads:"), QStringLiteral("seUploadThread"), upload_threads_ = NewSpin(1, 10));
  AddRow(layout, QStringLiteral("Download threads:"), QStringLiteral("seDownloadThread"),
         download_threads_ = NewSpin(1, 10));
  AddRow(layout, QString(), QStringLiteral("chkMD5"), md5_ = NewCheck(QStringLiteral("Verify transferred files with MD5")));
  AddRow(layout, QString(), QStringLiteral("chkShowRemote"),
         show_remote_ = NewCheck(QStringLiteral("Do not back up my files to remote computers")));
  return page;
}

QWidget* TSettingDialogFields::BuildBackupPage() {
  auto* page = new QWidget;
  auto* layout = new QFormLayout(page);
  // Copies range from 1 to 100; the three spin boxes below give the away time in days, hours and
  // minutes.
  AddRow(layout, QStringLiteral("Copies of each file:"), QStringLiteral("seCopyCount"), copy_count_ = NewSpin(1, 100));
  layout->addRow(new QLabel(QStringLiteral("Make copies again when a computer is away for:")));
  AddRow(layout, QStringLiteral("Days:"), QStringLiteral("seLostConnDay"), lost_days_ = NewSpin(0, 365));
  AddRow(layout, QStringLiteral("Hours:"), QStringLiteral("seLostConnHour"), lost_hours_ = NewSpin(0, 23));
  AddRow(layout, QStringLiteral("Minutes:"), QStringLiteral("seLostConnMin"), lost_mins_ = NewSpin(0, 59));
  AddRow(layout, QStringLiteral("Back up every (minutes):"), QStringLiteral("seSyncTime"), sync_time_ = NewSpin(1, 99999));
  AddRow(layout, QString(), QStringLiteral("chkIsEncrypt"), encrypt_ = NewCheck(QStringLiteral("Encrypt backed-up files")));
  AddRow(layout, QStringLiteral("Password:"), QStringLiteral("edtEncPassword"), enc_password_ = NewLine(true));
  AddRow(layout, QStringLiteral("Retype Password:"), QStringLiteral("edtEncRetypePassword"), enc_retype_ = NewLine(true));
  AddRow(layout, QStringLiteral("Password Hint:"), QStringLiteral("edtEncPasswordHint"), enc_hint_ = NewLine());
  return page;
}

QWidget* TSettingDialogFields::BuildSharePage() {
  auto* page = new QWidget;
  auto* layout = new QFormLayout(page);
  AddRow(layout, QString(), QStringLiteral("chkIsShare"),
         share_ = NewCheck(QStringLiteral("Offer disk space for other computers' backups")));
  share_path_ = AddFolderRow(layout, QStringLiteral("Folder:"), QStringLiteral("edtSharePath"));
  // Space limits are plain text so they can show comma grouping; Store and CheckTexts parse them
  // with ParseGroupedInteger.
  AddRow(layout, QStringLiteral("Offer at most (MB):"), QStringLiteral("edtMaxSpace"), max_space_ = NewLine());
  AddRow(layout, QStringLiteral("Always keep free (MB):"), QStringLiteral("edtMinSpace"), min_space_ = NewLine());
  return page;
}

QWidget* TSettingDialogFields::BuildSecurityPage() {
  auto* page = new QWidget;
  auto* layout = new QFormLayout(page);
  AddRow(layout, QString(), QStringLiteral("chkIsCloudID"),
         cloud_id_on_ = NewCheck(QStringLiteral("Connect only to computers with this security ID")));
  AddRow(layout, QStringLiteral("ID Number:"), QStringLiteral("edtCloudIDNum"), cloud_id_ = NewLine(true));
  AddRow(layout, QString(), QStringLiteral("chkIsFileInvisible"),
         invisible_ = NewCheck(QStringLiteral("Hide my files from other computers' search")));
  AddRow(layout, QStringLiteral("Restore Password:"), QStringLiteral("edtIvPassword"), restore_password_ = NewLine(true));
  AddRow(layout, QStringLiteral("Retype Restore Password:"), QStringLiteral("edtIvRetypePassword"),
         restore_retype_ = NewLine(true));
  return page;
}

QWidget* TSettingDialogFields::BuildApplicationPage() {
  auto* page = new QWidget;
  auto* layout = new QFormLayout(page);
  AddRow(layout, QString(), QStringLiteral("chkRunAppStartup"),
         run_at_startup_ = NewCheck(QStringLiteral("Start when I log on")));
  AddRow(layout, QString(), QStringLiteral("chkShowAppExistDialog"),
         confirm_exit_ = NewCheck(QStringLiteral("Ask before exiting")));
  return page;
}

QWidget* TSettingDialogFields::BuildReceivePage() {
  auto* page = new QWidget;
  auto* layout = new QFormLayout(page);
  AddRow(layout, QString(), QStringLiteral("chkIsReceiveFile"),
         receive_ = NewCheck(QStringLiteral("Receive files sent by other computers")));
  receive_path_ = AddFolderRow(layout, QStringLiteral("Receive folder:"), QStringLiteral("edtRecevicePath"));
  AddRow(layout, QString(), QStringLiteral("chkIsSelectDownloadPath"),
         ask_download_path_ = NewCheck(QStringLiteral("Ask for a folder on each search download")));
  download_path_ = AddFolderRow(layout, QStringLiteral("Download folder:"), QStringLiteral("edtDownloadPath"));
  return page;
}

// loading_ is held for the whole fill, so the signals from setText, setValue, setChecked and the
// combo box refill do not call changed_.
void TSettingDialogFields::Load(const TSettingForm& f) {
  loading_ = true;
  pc_id_->setText(Q(f.edtPcID));
  pc_name_->setText(Q(f.edtPcName));
  ip_->clear();
  for (const auto& address : f.cbbIPItems) ip_->addItem(Q(address));
  // A stored index outside the list falls back to the first entry. Example: three addresses and
  // cbbIP 5 select index 0.
  ip_->setCurrentIndex(f.cbbIP >= 0 && f.cbbIP < ip_->count() ? f.cbbIP : 0);
  lan_ip_->setText(Q(f.edtLanIp));
  port_->setText(Q(f.edtPort));
  listen_ip_->setText(Q(f.edtListenIp));
  udp_port_->setText(Q(f.edtUdpPort));
  broadcast_ip_->setText(Q(f.edtBroadcastIp));
  upnp_->setChecked(f.chkUpnp);

  web_service_->setText(Q(f.edtWebServiceUrl));
  // Copies: list edits stay in the dialog until Store writes them back.
  accounts_ = f.lvStandard;
  addresses_ = f.lvAdvance;
  ShowLists();

  down_speed_->setValue(f.trbDownSpeed);
  up_speed_->setValue(f.trbUpSpeed);
  upload_threads_->setValue(f.seUploadThread);
  download_threads_->setValue(f.seDownloadThread);
  md5_->setChecked(f.chkMD5);
  show_remote_->setChecked(f.chkShowRemote);

  copy_count_->setValue(f.seCopyCount);
  lost_days_->setValue(f.seLostConnDay);
  lost_hours_->setValue(f.seLostConnHour);
  lost_mins_->setValue(f.seLostConnMin);
  sync_time_->setValue(f.seSyncTime);
  encrypt_->setChecked(f.chkIsEncrypt);
  enc_password_->setText(Q(f.edtEncPassword));
  enc_retype_->setText(Q(f.edtEncRetypePassword));
  enc_hint_->setText(Q(f.edtEncPasswordHint));

  share_->setChecked(f.chkIsShare);
  share_path_->setText(Q(f.edtSharePath));
  // Shown grouped, for example 10240 as "10,240", which ParseGroupedInteger reads back on Store.
  min_space_->setText(GroupedMegabytes(f.edtMinSpace));
  max_space_->setText(GroupedMegabytes(f.edtMaxSpace));

  cloud_id_on_->setChecked(f.chkIsCloudID);
  cloud_id_->setText(Q(f.edtCloudIDNum));
  invisible_->setChecked(f.chkIsFileInvisible);
  restore_password_->setText(Q(f.edtIvPassword));
  restore_retype_->setText(Q(f.edtIvRetypePassword));

  run_at_startup_->setChecked(f.chkRunAppStartup);
  confirm_exit_->setChecked(f.chkShowAppExistDialog);

  receive_->setChecked(f.chkIsReceiveFile);
  receive_path_->setText(Q(f.edtRecevicePath));
  ask_download_path_->setChecked(f.chkIsSelectDownloadPath);
  download_path_->setText(Q(f.edtDownloadPath));
  loading_ = false;
}

// Fields are written in page order; text fields are trimmed, except the passwords, the password
// hint and the security ID, which keep their spaces.
void TSettingDialogFields::Store(TSettingForm& f) const {
  f.edtPcName = S(pc_name_->text().trimmed());
  // An empty address list gives index -1, which is stored as 0.
  f.cbbIP = ip_->currentIndex() < 0 ? 0 : ip_->currentIndex();
  f.edtLanIp = S(lan_ip_->text().trimmed());
  f.edtPort = S(port_->text().trimmed());
  f.edtListenIp = S(listen_ip_->text().trimmed());
  f.edtUdpPort = S(udp_port_->text().trimmed());
  f.edtBroadcastIp = S(broadcast_ip_->text().trimmed());
  f.chkUpnp = upnp_->isChecked();

  f.edtWebServiceUrl = S(web_service_->text().trimmed());
  // The list copies replace the form's lists whole, additions and removals included.
  f.lvStandard = accounts_;
  f.lvAdvance = addresses_;

  f.trbDownSpeed = down_speed_->value();
  f.trbUpSpeed = up_speed_->value();
  f.seUploadThread = upload_threads_->value();
  f.seDownloadThread = download_threads_->value();
  f.chkMD5 = md5_->isChecked();
  f.chkShowRemote = show_remote_->isChecked();

  f.seCopyCount = copy_count_->value();
  f.seLostConnDay = lost_days_->value();
  f.seLostConnHour = lost_hours_->value();
  f.seLostConnMin = lost_mins_->value();
  f.seSyncTime = sync_time_->value();
  f.chkIsEncrypt = encrypt_->isChecked();
  f.edtEncPassword = S(enc_password_->text());
  f.edtEncRetypePassword = S(enc_retype_->text());
  f.edtEncPasswordHint = S(enc_hint_->text());

  f.chkIsShare = share_->isChecked();
  f.edtSharePath = S(share_path_->text().trimmed());
  // Checked by CheckTexts before a store is applied; a text that does not
  // parse keeps the value the form had.
  if (const auto min = ParseGroupedInteger(S(min_space_->text().trimmed()))) f.edtMinSpace = *min;
  if (const auto max = ParseGroupedInteger(S(max_space_->text().trimmed()))) f.edtMaxSpace = *max;

  f.chkIsCloudID = cloud_id_on_->isChecked();
  f.edtCloudIDNum = S(cloud_id_->text());
  f.chkIsFileInvisible = invisible_->isChecked();
  f.edtIvPassword = S(restore_password_->text());
  f.edtIvRetypePassword = S(restore_retype_->text());

  f.chkRunAppStartup = run_at_startup_->isChecked();
  f.chkShowAppExistDialog = confirm_exit_->isChecked();

  f.chkIsReceiveFile = receive_->isChecked();
  f.edtRecevicePath = S(receive_path_->text().trimmed());
  f.chkIsSelectDownloadPath = ask_download_path_->isChecked();
  f.edtDownloadPath = S(download_path_->text().trimmed());
}

// Only the in-use marks are copied from the form; entries added or removed in the dialog stay. An
// entry the form does not have is unmarked. Example: a new address "h:1" added in the dialog shows
// not in use even if the menu chose another.
void TSettingDialogFields::LoadSelection(const TSettingForm& form) {
  for (auto& account : accounts_) {
    const auto known = FindAccount(form.lvStandard, account.AccountName);
    account.IsSelected = known && known->IsSelected;
  }
  for (auto& address : addresses_) {
    const auto known = FindInternet(form.lvAdvance, address.Domain, address.Port);
    address.IsSelected = known && known->IsSelected;
  }
  ShowLists();
}

// Checks run in a fixed order and the first failure is returned with its key and page. Empty IP
// fields pass, and the UDP port has no empty exception.
std::optional<TSettingValidation> TSettingDialogFields::CheckTexts() const {
  using Page = TSettingPage;
  const std::string lan_ip = S(lan_ip_->text().trimmed());
  if (!lan_ip.empty() && !MyParseHost::IsIpStr(lan_ip)) {
    return TSettingValidation{"IP address is incorrect", "edtLanIp", Page::Computer};
  }
  const std::string listen_ip = S(listen_ip_->text().trimmed());
  if (!listen_ip.empty() && !MyParseHost::IsIpStr(listen_ip)) {
    return TSettingValidation{"IP address is incorrect", "edtListenIp", Page::Computer};
  }
  if (!MyParseHost::IsPortStr(S(udp_port_->text().trimmed()))) {
    return TSettingValidation{"Port number is incorrect. Please Input a number between 1 and 65535", "edtUdpPort",
                              Page::Computer};
  }
  const std::string broadcast_ip = S(broadcast_ip_->text().trimmed());
  if (!broadcast_ip.empty() && !MyParseHost::IsIpStr(broadcast_ip)) {
    return TSettingValidation{"IP address is incorrect", "edtBroadcastIp", Page::Computer};
  }
  // A space text passes only if it parses and lies between 0 and kMaxSpaceMegabytes, bounds
  // included.
  const auto space_ok = [](const QLineEdit* edit) {
    const auto value = ParseGroupedInteger(S(edit->text().trimmed()));
    return value && *value >= 0 && *value <= kMaxSpaceMegabytes;
  };
  const std::string space_text = "Please input a number of MB between 0 and " + std::to_string(kMaxSpaceMegabytes);
  // Max is checked before min, so when both are wrong the message shows at the max field first.
  if (!space_ok(max_space_)) return TSettingValidation{space_text, "edtMaxSpace", Page::Share};
  if (!space_ok(min_space_)) return TSettingValidation{space_text, "edtMinSpace", Page::Share};
  // No failure: Store may now write every text field.
  return std::nullopt;
}

}  // namespace hw
