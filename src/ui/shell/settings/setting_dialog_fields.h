// The widgets of the settings window, one per field of the settings form, on
// eight pages; loads them from a form, stores them back, and checks the texts
// the form can not hold as they are (numbers, addresses). A failed check's text
// is shown in a label at its field. Interface thread only.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

#include "core/settings/setting_form.h"
#include "core/settings/setting_validation.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QWidget;
class QFormLayout;

namespace hw {

class TSettingDialogFields {
 public:
  // Builds the pages into `pages`; `changed` runs on every edit by the user.
  TSettingDialogFields(QTabWidget* pages, std::function<void()> changed);

  void Load(const TSettingForm& form);
  void Store(TSettingForm& form) const;
  // Only which account or address is in use, from the form.
  void LoadSelection(const TSettingForm& form);

  // Checks of the typed texts that the form's own checks can not see.
  std::optional<TSettingValidation> CheckTexts() const;

  QWidget* Field(const QString& key) const { return fields_.value(key, nullptr); }
  QLabel* Message(const QString& key) const { return messages_.value(key, nullptr); }
  const QHash<QString, QLabel*>& Messages() const { return messages_; }

  // Folder fields whose check note the dialog refreshes.
  QLineEdit* SharePath() const { return share_path_; }
  QLineEdit* ReceivePath() const { return receive_path_; }
  QLineEdit* DownloadPath() const { return download_path_; }
  QLabel* FolderNote(const QLineEdit* folder) const;

 private:
  QWidget* BuildComputerPage();
  QWidget* BuildNetworkPage();
  QWidget* BuildTransferPage();
  QWidget* BuildBackupPage();
  QWidget* BuildSharePage();
  QWidget* BuildSecurityPage();
  QWidget* BuildApplicationPage();
  QWidget* BuildReceivePage();

  // Adds a labelled row with its (hidden) check message below it.
  void AddRow(QFormLayout* layout, const QString& caption, const QString& key, QWidget* field);
  QLineEdit* AddFolderRow(QFormLayout* layout, const QString& caption, const QString& key);
  QLineEdit* NewLine(bool secret = false);
  QSpinBox* NewSpin(int low, int high);
  QSlider* NewSpeed();
  QCheckBox* NewCheck(const QString& caption);
  void ShowLists();
  void Changed() const;

  std::function<void()> changed_;
  QHash<QString, QWidget*> fields_;
  QHash<QString, QLabel*> messages_;
  QHash<const QLineEdit*, QLabel*> folder_notes_;
  bool loading_ = false;

  QLineEdit* pc_id_ = nullptr;
  QLineEdit* pc_name_ = nullptr;
  QComboBox* ip_ = nullptr;
  QLineEdit* lan_ip_ = nullptr;
  QLineEdit* port_ = nullptr;
  QLineEdit* listen_ip_ = nullptr;
  QLineEdit* udp_port_ = nullptr;
  QLineEdit* broadcast_ip_ = nullptr;
  QCheckBox* upnp_ = nullptr;

  QLineEdit* web_service_ = nullptr;
  QTreeWidget* accounts_view_ = nullptr;
  QTreeWidget* addresses_view_ = nullptr;
  QLineEdit* new_account_ = nullptr;
  QLineEdit* new_account_password_ = nullptr;
  QLineEdit* new_domain_ = nullptr;
  QLineEdit* new_port_ = nullptr;
  TRemoteAccountList accounts_;
  TRemoteInternetList addresses_;

  QSlider* down_speed_ = nullptr;
  QSlider* up_speed_ = nullptr;
  QSpinBox* upload_threads_ = nullptr;
  QSpinBox* download_threads_ = nullptr;
  QCheckBox* md5_ = nullptr;
  QCheckBox* show_remote_ = nullptr;

  QSpinBox* copy_count_ = nullptr;
  QSpinBox* lost_days_ = nullptr;
  QSpinBox* lost_hours_ = nullptr;
  QSpinBox* lost_mins_ = nullptr;
  QSpinBox* sync_time_ = nullptr;
  QCheckBox* encrypt_ = nullptr;
  QLineEdit* enc_password_ = nullptr;
  QLineEdit* enc_retype_ = nullptr;
  QLineEdit* enc_hint_ = nullptr;

  QCheckBox* share_ = nullptr;
  QLineEdit* share_path_ = nullptr;
  QLineEdit* min_space_ = nullptr;
  QLineEdit* max_space_ = nullptr;

  QCheckBox* cloud_id_on_ = nullptr;
  QLineEdit* cloud_id_ = nullptr;
  QCheckBox* invisible_ = nullptr;
  QLineEdit* restore_password_ = nullptr;
  QLineEdit* restore_retype_ = nullptr;

  QCheckBox* run_at_startup_ = nullptr;
  QCheckBox* confirm_exit_ = nullptr;

  QCheckBox* receive_ = nullptr;
  QLineEdit* receive_path_ = nullptr;
  QCheckBox* ask_download_path_ = nullptr;
  QLineEdit* download_path_ = nullptr;
};

}  // namespace hw
