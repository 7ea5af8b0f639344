/*
 * Keeps the Remote Network menu and the Local Network action in step with the stored network
 * records and the mode in use. Refresh reads the mode and both record lists from the settings
 * singletons, builds the entry list through BuildNetworkMenu and wires each entry to a Choose
 * method or a command callback. Each Choose method asks for confirmation only when the chosen mode
 * is already in use, switches through TfrmSetting and emits NetworkChosen when something changed.
 * The menu is rebuilt each time it is about to show, so its check marks follow changes made
 * elsewhere.
 */
#include "ui/shell/settings/network_menu.h"

#include <QMessageBox>
#include <QPointer>

#include "core/settings/network_mode.h"
#include "core/settings/settings_singletons.h"
#include "ui/model/view_network_menu.h"

namespace hw {

TConfirm MessageBoxConfirm(QWidget* parent) {
  // Guarded so a parent destroyed before the question is asked gives the message box a null parent
  // instead of a dangling one.
  QPointer<QWidget> guarded(parent);
  return [guarded](const QString& question) {
    return QMessageBox::question(guarded.data(), QStringLiteral("Hoardwell"), question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  };
}

namespace {

TNetworkModeInfo ModeInUse() { return RequireSetting(NetworkModeInfo).get(); }

}  // namespace

TNetworkMenu::TNetworkMenu(TfrmSetting& settings, QMenu* menu, TNetworkMenuCommands commands, TConfirm confirm,
                           QObject* parent)
    : QObject(parent), settings_(settings), menu_(menu), commands_(std::move(commands)), confirm_(std::move(confirm)) {
  // Created once and never put into menu_, so the rebuilds in Refresh do not delete it.
  local_action_ = new QAction(QString::fromLatin1(kLocalNetworkCaption), this);  // owned by this
  local_action_->setObjectName(QStringLiteral("tbtnLocalNetwork"));
  local_action_->setCheckable(true);
  connect(local_action_, &QAction::triggered, this, [this] {
    ChooseLan();
    Refresh();  // a refused choice must not leave the button's check changed
  });
  // Rebuilt right before every opening, so records changed by the settings dialog show without any
  // explicit call.
  connect(menu_, &QMenu::aboutToShow, this, &TNetworkMenu::Refresh);
  Refresh();
}

void TNetworkMenu::Refresh() {
  const TNetworkModeInfo mode = ModeInUse();
  // The tool-bar check mirrors whether LAN is the mode in use, not whether the button was last
  // clicked.
  local_action_->setChecked(IsLanMode(mode));
  const auto entries = BuildNetworkMenu(RequireSetting(StandardNetworkSettingInfo).get().RemoteAccountList,
                                        RequireSetting(AdvanceNetworkSettingInfo).get().RemoteInternetList, mode);
  // Deleted later: Refresh may run inside one of these actions' own triggered signal.
  for (QAction* old : menu_->actions()) {
    menu_->removeAction(old);
    // Only actions that addAction parented to the menu are deleted; an action owned elsewhere is
    // just removed from the menu.
    if (old->parent() == menu_) old->deleteLater();
  }
  for (const TNetworkMenuEntry& entry : entries) {
    if (entry.Kind == TNetworkMenuEntryKind::Separator) {
      menu_->addSeparator();
      continue;
    }
    // QAction texts are never rich text; "&" would turn into a mnemonic, so it is doubled.
    QString caption = QString::fromStdString(entry.Caption);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = menu_->addAction(caption);
    // Only account and address entries show a check mark; the command entries are plain actions.
    action->setCheckable(entry.Kind == TNetworkMenuEntryKind::Account || entry.Kind == TNetworkMenuEntryKind::Internet);
    action->setChecked(entry.Checked);
    switch (entry.Kind) {
      case TNetworkMenuEntryKind::Account:
        // The name is copied into the lambda because entry belongs to the local list, which is
        // gone once Refresh returns.
        connect(action, &QAction::triggered, this, [this, name = entry.Name] { ChooseAccount(name); });
        break;
      case TNetworkMenuEntryKind::Internet:
        connect(action, &QAction::triggered, this,
                [this, domain = entry.Name, port = entry.Port] { ChooseInternet(domain, port); });
        break;
      case TNetworkMenuEntryKind::JoinGroup:
        // Each command is optional; an empty one leaves its entry doing nothing.
        connect(action, &QAction::triggered, this, [this] { if (commands_.JoinGroup) commands_.JoinGroup(); });
        break;
      case TNetworkMenuEntryKind::ConnectComputer:
        connect(action, &QAction::triggered, this,
                [this] { if (commands_.ConnectComputer) commands_.ConnectComputer(); });
        break;
      case TNetworkMenuEntryKind::Settings:
        connect(action, &QAction::triggered, this, [this] { if (commands_.OpenSettings) commands_.OpenSettings(); });
        break;
      case TNetworkMenuEntryKind::Separator:
        break;
    }
  }
}

namespace {

bool Confirmed(const TConfirm& confirm) {
  // With no confirm function set, the question counts as answered Yes.
  return !confirm || confirm(QString::fromLatin1(kRestartNetworkQuestion));
}

}  // namespace

bool TNetworkMenu::ChooseLan() {
  // The question is asked only when LAN is already the mode in use; switching from another mode
  // changes it directly.
  if (IsLanMode(ModeInUse()) && !Confirmed(confirm_)) return false;
  const bool changed = settings_.ChooseLanNetwork();
  if (changed) emit NetworkChosen();
  return changed;
}

bool TNetworkMenu::ChooseAccount(const std::string& name) {
  const TNetworkModeInfo mode = ModeInUse();
  const auto* standard = std::get_if<TStandardNetworkMode>(&mode);
  // Example: with account "A" in use, choosing "A" asks first and No returns false; choosing "B"
  // switches without asking.
  if (standard != nullptr && standard->AccountName == name && !Confirmed(confirm_)) return false;
  const bool changed = settings_.ChooseAccount(name);
  if (changed) emit NetworkChosen();
  return changed;
}

bool TNetworkMenu::ChooseInternet(const std::string& domain, const std::string& port) {
  const TNetworkModeInfo mode = ModeInUse();
  const auto* advance = std::get_if<TAdvanceNetworkMode>(&mode);
  // Both the domain and the port must match the address in use for the question to be asked; the
  // same domain with another port switches directly.
  if (advance != nullptr && advance->InternetName == domain && advance->Port == port && !Confirmed(confirm_)) {
    return false;
  }
  const bool changed = settings_.ChooseInternet(domain, port);
  if (changed) emit NetworkChosen();
  return changed;
}

}  // namespace hw
