/*
 * Runs the settings window's edit cycle over a shared TfrmSetting. LoadFromForm copies the form
 * into the fields, clears the pending flag and disables Apply. User edits reach MarkPending
 * through the fields' change callback. ApplyChanges stores the fields back into the form, runs the
 * form's checks and then the text checks, applies, and reloads. Folder fields are checked on a
 * worker after each load and each finished edit, and a late answer is dropped if the field has
 * changed since. OK applies first when something is pending and stays open if that fails; Cancel
 * discards through SetCancelSettings and reloads.
 */
#include "ui/shell/settings/frm_setting_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/shell/settings/folder_check.h"
#include "ui/shell/settings/setting_dialog_fields.h"

namespace hw {

TfrmSettingDialog::TfrmSettingDialog(TfrmSetting& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("frmSetting"));
  setWindowTitle(QStringLiteral("Settings"));
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget;
  pages_->setUsesScrollButtons(false);  // every page name stays in view
  layout->addWidget(pages_, 1);
  // Every field change reports here; the fields hold back what their own Load sets, and
  // MarkPending also ignores anything that arrives while this dialog's loading_ flag is set.
  fields_ = std::make_unique<TSettingDialogFields>(pages_, [this] { MarkPending(); });

  save_error_ = new QLabel;
  save_error_->setTextFormat(Qt::PlainText);
  save_error_->setStyleSheet(QStringLiteral("color: #c0392b;"));
  save_error_->setVisible(false);
  layout->addWidget(save_error_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
  apply_button_ = buttons->button(QDialogButtonBox::Apply);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TfrmSettingDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TfrmSettingDialog::reject);
  // The result is not needed here: ApplyChanges shows a failed check at its field itself.
  connect(apply_button_, &QPushButton::clicked, this, [this] { ApplyChanges(); });

  for (QLineEdit* folder : {fields_->SharePath(), fields_->ReceivePath(), fields_->DownloadPath()}) {
    connect(folder, &QLineEdit::editingFinished, this, [this, folder] { CheckFolderField(folder); });
  }
  // The first load also starts the folder checks and leaves Apply disabled, so a fresh dialog has
  // nothing pending.
  LoadFromForm();
}

TfrmSettingDialog::~TfrmSettingDialog() = default;

void TfrmSettingDialog::Open(QWidget* parent) { OpenAt(parent, TSettingPage::Computer); }

void TfrmSettingDialog::OpenAt(QWidget* parent, TSettingPage page, const QString& focus_field) {
  // Read before setParent, because reparenting a widget hides it and isVisible would then always
  // be false.
  const bool was_open = isVisible();
  // Qt::Dialog is kept in the flags so the reparented dialog stays a separate window and is not
  // embedded in the parent.
  if (parent != parentWidget()) setParent(parent, windowFlags() | Qt::Dialog);
  if (!was_open) LoadFromForm();  // an open window keeps what the user is typing
  ShowPage(page);
  show();
  raise();
  activateWindow();
  // Focus moves only when the key names a known field widget; otherwise the current focus stays.
  if (QWidget* field = FieldWidget(focus_field)) field->setFocus(Qt::OtherFocusReason);
}

// Only the selection marks in the account and address lists change, so other unapplied edits stay
// in the fields.
void TfrmSettingDialog::ShowNetworkSelection() { fields_->LoadSelection(settings_.Form); }

// loading_ brackets the load so the change signals fired by setting each widget do not mark the
// dialog pending.
void TfrmSettingDialog::LoadFromForm() {
  loading_ = true;
  fields_->Load(settings_.Form);
  loading_ = false;
  ClearMessages();
  pending_ = false;
  apply_button_->setEnabled(false);
  for (QLineEdit* folder : {fields_->SharePath(), fields_->ReceivePath(), fields_->DownloadPath()}) {
    CheckFolderField(folder);
  }
}

// Starts an asynchronous folder check and writes its result into the note label under the field.
void TfrmSettingDialog::CheckFolderField(QLineEdit* folder) {
  QLabel* note = fields_->FolderNote(folder);
  // A line edit that has no note is not a folder row, so nothing is checked.
  if (note == nullptr) return;
  const QString path = folder->text().trimmed();
  // An empty field shows no note and starts no check.
  if (path.isEmpty()) {
    note->clear();
    return;
  }
  note->setText(QStringLiteral("Checking..."));
  // The folder may sit on a slow or gone share: the answer comes later, and
  // only if the field still names the same folder.
  CheckFolderAsync(note, path, [note, folder, path](const TFolderCheckResult& result) {
    // Example: the user types "/a", the check starts, then the field becomes "/b"; when the "/a"
    // answer arrives the texts differ and the note keeps its current text.
    if (folder->text().trimmed() == path) note->setText(FolderCheckText(result));
  });
}

void TfrmSettingDialog::MarkPending() {
  if (loading_) return;
  pending_ = true;
  apply_button_->setEnabled(true);
}

void TfrmSettingDialog::ClearMessages() {
  for (QLabel* message : fields_->Messages()) {
    message->clear();
    message->setVisible(false);
  }
  save_error_->setVisible(false);
}

// Tabs are added in TSettingPage order, so the enum value is the tab index.
void TfrmSettingDialog::ShowPage(TSettingPage page) { pages_->setCurrentIndex(static_cast<int>(page)); }

TSettingPage TfrmSettingDialog::CurrentPage() const { return static_cast<TSettingPage>(pages_->currentIndex()); }

QWidget* TfrmSettingDialog::FieldWidget(const QString& key) const { return fields_->Field(key); }

QString TfrmSettingDialog::FieldMessage(const QString& key) const {
  const QLabel* message = fields_->Message(key);
  // A hidden message reads as empty, so a text cleared by ClearMessages is never reported.
  return message != nullptr && !message->isHidden() ? message->text() : QString();
}

void TfrmSettingDialog::ShowValidation(const TSettingValidation& failure) {
  const QString key = QString::fromStdString(failure.Field);
  // The page is switched first so the focused field and its message are on the visible tab.
  ShowPage(failure.Page);
  if (QLabel* message = fields_->Message(key)) {
    message->setText(QString::fromStdString(failure.Message));
    message->setVisible(true);
  }
  if (QWidget* field = FieldWidget(key)) field->setFocus(Qt::OtherFocusReason);
}

bool TfrmSettingDialog::ApplyChanges() {
  // With nothing pending no check runs and nothing is applied.
  if (!pending_) return false;
  ClearMessages();
  // The edits are written into the shared form before any check, so the form holds them even when
  // a check then fails.
  fields_->Store(settings_.Form);
  // The form's own checks come first, in their order; then the texts the
  // form would otherwise drop or clamp without a word.
  std::optional<TSettingValidation> failure = settings_.Validate();
  // The text checks run only when the form's own checks pass, so only the first failure found is
  // shown.
  if (!failure) failure = fields_->CheckTexts();
  if (failure) {
    ShowValidation(*failure);
    return false;
  }
  // Apply can still refuse after both checks pass; its Invalid entry is then shown like any other
  // failed check.
  const TSettingApplyResult result = settings_.Apply();
  if (!result.Applied()) {
    ShowValidation(*result.Invalid);
    return false;
  }
  // Reloading clears the pending flag and disables Apply.
  LoadFromForm();  // the password fields as applied
  // This runs after the reload because LoadFromForm clears the messages and would hide the save
  // error again.
  if (!result.Saved) {
    save_error_->setText(QStringLiteral("The settings are in use but could not be saved to the settings file."));
    save_error_->setVisible(true);
  }
  emit SettingsApplied();
  return true;
}

void TfrmSettingDialog::accept() {
  // OK with nothing pending closes without applying.
  if (pending_ && !ApplyChanges()) return;  // stay open at the failed field
  QDialog::accept();
}

void TfrmSettingDialog::reject() {
  // The form is reset first, so the reload shows the values in use and a later Apply cannot bring
  // the discarded edits back.
  settings_.SetCancelSettings();
  LoadFromForm();
  QDialog::reject();
}

}  // namespace hw
