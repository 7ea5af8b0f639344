// TfrmSettingDialog: the settings window over TfrmSetting. Shows every field of
// the settings form on eight pages; Apply (and OK with changes pending)
// validates, applies and saves through TfrmSetting and shows a failed check's
// text at its field; Cancel discards unapplied edits. Secrets are shown masked.
// Folder checks (can it be written, free space) run on a worker and report
// back, so the window never waits on a disk. Interface thread only; the
// TfrmSetting must outlive the dialog.
#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <memory>

#include "core/settings/frm_setting.h"
#include "core/settings/setting_validation.h"

class QTabWidget;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hw {

class TSettingDialogFields;

class TfrmSettingDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmSettingDialog(TfrmSetting& settings, QWidget* parent = nullptr);
  ~TfrmSettingDialog() override;

  // Shows the window over `parent` with the values in use (edits left from an
  // earlier opening that were never applied are gone), first page.
  void Open(QWidget* parent);
  // The same on a page, with a field (a settings key such as "seSyncTime") focused.
  void OpenAt(QWidget* parent, TSettingPage page, const QString& focus_field = {});

  // The network menu chose a mode: show the new selection without touching
  // other edits, so a later Apply does not switch the mode back.
  void ShowNetworkSelection();

  // The Apply button: false when a check failed (its text is then shown at the
  // field) or nothing was pending.
  bool ApplyChanges();
  bool HasPendingChanges() const { return pending_; }

  // For the views and tests: the widget editing a field (by settings key), the
  // check text shown at it (empty when none), and the page shown.
  QWidget* FieldWidget(const QString& key) const;
  QString FieldMessage(const QString& key) const;
  TSettingPage CurrentPage() const;

  QPushButton* ApplyButton() const { return apply_button_; }

 signals:
  // After a successful apply (the records and the settings file are updated).
  void SettingsApplied();

 public slots:
  void accept() override;  // OK
  void reject() override;  // Cancel

 private:
  void LoadFromForm();
  void StoreToForm();
  void ShowValidation(const TSettingValidation& failure);
  void ClearMessages();
  void MarkPending();
  void ShowPage(TSettingPage page);
  void CheckFolderField(QLineEdit* folder);

  TfrmSetting& settings_;
  std::unique_ptr<TSettingDialogFields> fields_;
  QTabWidget* pages_ = nullptr;
  QPushButton* apply_button_ = nullptr;
  QLabel* save_error_ = nullptr;
  bool pending_ = false;
  bool loading_ = false;
};

}  // namespace hw
