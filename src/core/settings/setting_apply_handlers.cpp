/*
 * Each Handle method copies one group of the dialog's form into its process-wide record and
 * reports it through Effects. The network handlers also compare old and new lists to add and
 * remove menu entries and to switch the mode. Handlers that see a change needing it set
 * IsRestartNetwork, and AfterGroups restarts the network once for all of them. IsFirstApply keeps
 * start-up from starting a lost-connection scan or changing the log-on start.
 */
#include "core/settings/setting_apply_handlers.h"

#include <set>
#include <string>
#include <utility>

#include "core/settings/computer_id.h"
#include "core/settings/network_mode_change_util.h"
#include "core/settings/remote_network_setting_util.h"
#include "core/settings/settings_singletons.h"

namespace hw {

namespace {

// The dialog's list as the records keep it: one entry per key (the first
// wins, as lookups by key find the first anyway), nothing selected yet.
TRemoteAccountList RecordListOf(const TRemoteAccountList& dialog_list) {
  // For example, dialog entries a/p1, b/p2, a/p3 give a/p1 and b/p2. Every flag is false, so the
  // caller sets the selection afterwards.
  TRemoteAccountList list;
  std::set<std::string> seen;
  for (const auto& entry : dialog_list) {
    if (!seen.insert(entry.AccountName).second) continue;
    list.push_back({entry.AccountName, entry.Password, false});
  }
  return list;
}

TRemoteInternetList RecordListOf(const TRemoteInternetList& dialog_list) {
  TRemoteInternetList list;
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& entry : dialog_list) {
    if (!seen.insert({entry.Domain, entry.Port}).second) continue;
    list.push_back({entry.Domain, entry.Port, false});
  }
  return list;
}

}  // namespace

void TSetApplyHandleBase::HandlePc() {
  // The ID comes from MyComputerID, not the form, so applying never changes it.
  TPcSettingValues pc{MyComputerID::get(), Form.edtPcName, Form.SelectedIp(), Form.edtPort, Form.edtListenIp,
                      Form.edtUdpPort, Form.edtBroadcastIp, Form.edtWebServiceUrl, Form.chkUpnp};
  const TPcSettingValues old = RequireSetting(PcSettingInfo).get();
  // Every field except the ID is compared; a change to any of them needs a network restart.
  if (old.PcName != pc.PcName || old.LanIp != pc.LanIp || old.LanPort != pc.LanPort ||
      old.ListenIp != pc.ListenIp || old.UdpPort != pc.UdpPort || old.BroadcastIp != pc.BroadcastIp ||
      old.WebServiceUrl != pc.WebServiceUrl || old.IsUpnp != pc.IsUpnp) {
    IsRestartNetwork = true;
  }
  PcSettingInfo->set(pc);
  Effects.SetPcInfo(pc);
}

void TSetApplyHandleBase::HandleStandardNetwork() {
  auto& records = RequireSetting(StandardNetworkSettingInfo);
  const auto dialog_account = SelectedAccount(Form.lvStandard);
  const auto dialog_address = SelectedInternet(Form.lvAdvance);
  auto recorded_account = records.getSelected();
  const auto recorded_address = RequireSetting(AdvanceNetworkSettingInfo).getSelected();

  // No selection in either form list while the records had one means the user deselected, so the
  // mode switches to LAN and is stored. recorded_account is cleared so no password change is
  // reported for it.
  if (!dialog_account && !dialog_address && (recorded_account || recorded_address)) {
    NetworkModeChangeUtil::EnterLan();
    NetworkModeChangeUtil::SaveEnterLan();
    RemoteNetworkSettingUtil::SetLanSelected();
    Effects.NetworkMenuMarkLan();
    IsRestartNetwork = true;
    recorded_account.reset();
  }

  const TRemoteAccountList old_list = records.get().RemoteAccountList;
  TRemoteAccountList new_list = RecordListOf(Form.lvStandard);
  // Menu entries for names that left the list are removed before new names are added.
  for (const auto& old : old_list) {
    if (!FindAccount(new_list, old.AccountName)) Effects.NetworkMenuRemoveAccount(old.AccountName);
  }
  bool selected_password_changed = false;
  for (const auto& entry : new_list) {
    const auto old = FindAccount(old_list, entry.AccountName);
    if (!old) {
      Effects.NetworkMenuAddAccount(entry.AccountName);
    } else if (old->Password != entry.Password && recorded_account &&
               recorded_account->AccountName == entry.AccountName) {
      selected_password_changed = true;
    }
  }

  // Without a dialog selection, the records take the new list with nothing selected.
  if (!dialog_account) {
    records.set({std::move(new_list)});
    return;
  }
  const std::string& name = dialog_account->AccountName;
  // Always found, since new_list is built from the same form list. With duplicate names, the first
  // entry's password is used.
  const std::string password = FindAccount(new_list, name)->Password;
  SelectAccount(new_list, name);
  records.set({std::move(new_list)});
  // A different account, or none before, switches the mode and stores it. The same account with a
  // new password only re-enters the mode: for example, "team" changed from "x" to "y" calls
  // EnterStandard(team, y) and restarts without saving, since the file stores just the name.
  if (!recorded_account || recorded_account->AccountName != name) {
    Effects.NetworkMenuMarkAccount(name);
    RemoteNetworkSettingUtil::SetStandardSelected(name);
    NetworkModeChangeUtil::EnterStandard(name, password);
    NetworkModeChangeUtil::SaveEnterStandard(name);
    IsRestartNetwork = true;
  } else if (selected_password_changed) {
    NetworkModeChangeUtil::EnterStandard(name, password);
    IsRestartNetwork = true;
  }
}

void TSetApplyHandleBase::HandleAdvanceNetwork() {
  auto& records = RequireSetting(AdvanceNetworkSettingInfo);
  const auto dialog_address = SelectedInternet(Form.lvAdvance);
  const auto recorded_address = records.getSelected();

  // As for accounts, menu entries that disappeared are removed first and new ones are added after.
  const TRemoteInternetList old_list = records.get().RemoteInternetList;
  TRemoteInternetList new_list = RecordListOf(Form.lvAdvance);
  for (const auto& old : old_list) {
    if (!FindInternet(new_list, old.Domain, old.Port)) Effects.NetworkMenuRemoveInternet(old.Domain, old.Port);
  }
  for (const auto& entry : new_list) {
    if (!FindInternet(old_list, entry.Domain, entry.Port)) Effects.NetworkMenuAddInternet(entry.Domain, entry.Port);
  }

  // A cleared address selection is switched to LAN by HandleStandardNetwork; here the list is only
  // stored unselected.
  if (!dialog_address) {
    records.set({std::move(new_list)});
    return;
  }
  const std::string& domain = dialog_address->Domain;
  const std::string& port = dialog_address->Port;
  SelectInternet(new_list, domain, port);
  records.set({std::move(new_list)});
  // The address in use is identified by domain and port, so applying it again changes nothing
  // more.
  const bool same_as_recorded =
      recorded_address && recorded_address->Domain == domain && recorded_address->Port == port;
  if (!same_as_recorded) {
    Effects.NetworkMenuMarkInternet(domain, port);
    RemoteNetworkSettingUtil::SetAdvanceSelected(domain, port);
    NetworkModeChangeUtil::EnterAdvance(domain, port);
    NetworkModeChangeUtil::SaveEnterAdvance(domain, port);
    IsRestartNetwork = true;
  }
}

void TSetApplyHandleBase::HandleTransfer() {
  RequireSetting(TransferSettingInfo)
      .set({Form.seUploadThread, Form.trbUpSpeed, Form.seDownloadThread, Form.trbDownSpeed});
  // The thread counts also go straight to Effects, as well as into the record.
  Effects.SetUploadThreads(Form.seUploadThread);
  Effects.SetDownloadThreads(Form.seDownloadThread);
}

void TSetApplyHandleBase::HandleTransferSafe() {
  RequireSetting(TransferSafeSettingInfo).set({Form.chkMD5, Form.chkShowRemote});
}

void TSetApplyHandleBase::HandleBackupFileSafe() {
  RequireSetting(BackupFileSafeSettingInfo)
      .set({Form.seCopyCount, Form.seLostConnDay, Form.seLostConnHour, Form.seLostConnMin});
  // Only an apply by the user starts a scan under the new limits.
  if (!IsFirstApply) Effects.LostConnScanNow();
}

void TSetApplyHandleBase::HandleSyncTime() {
  RequireSetting(SyncTimeSettingInfo).set({Form.seSyncTime});
  Effects.ShowSyncTime(Form.seSyncTime);
  Effects.RefreshSyncTime();
}

void TSetApplyHandleBase::HandleBackupFileEncrypt() {
  RequireSetting(BackupFileEncryptSettingInfo)
      .set({Form.chkIsEncrypt, Form.edtEncPassword, Form.edtEncPasswordHint});
}

void TSetApplyHandleBase::HandleShare() {
  auto& records = RequireSetting(ShareSettingInfo);
  const TShareSettingValues old = records.get();
  // Only a path change while sharing is on swaps the paths: the new one is added, the old one
  // removed, then the cloud view refreshed. Turning sharing on or off alone calls none of these.
  if (old.IsShare && old.SharePath != Form.edtSharePath) {
    Effects.AddSharePath(Form.edtSharePath);
    Effects.RemoveSharePath(old.SharePath);
    Effects.RefreshCloudNow();
  }
  records.set({Form.chkIsShare, Form.edtSharePath, Form.edtMaxSpace, Form.edtMinSpace});
}

void TSetApplyHandleBase::HandleCloudSafe() {
  auto& records = RequireSetting(CloudSafeSettingInfo);
  const TCloudSafeSettingValues old = records.get();
  // A change of the switch or of the number needs a restart, since the digest peers compare comes
  // from these values.
  if (old.IsCloudSafe != Form.chkIsCloudID || old.CloudIDNum != Form.edtCloudIDNum) IsRestartNetwork = true;
  records.set({Form.chkIsCloudID, Form.edtCloudIDNum});
}

void TSetApplyHandleBase::HandleFileVisible() {
  RequireSetting(FileVisibleSettingInfo).set({Form.chkIsFileInvisible, Form.edtIvRetypePassword});
}

void TSetApplyHandleBase::HandleApplication() {
  auto& records = RequireSetting(ApplicationSettingInfo);
  const bool was_run_at_start = records.get().IsRunAppStartUp;
  records.set({Form.chkRunAppStartup, Form.chkShowAppExistDialog});
  // Only a change made by the user updates the log-on start; the first apply leaves it as found.
  if (!IsFirstApply && was_run_at_start != Form.chkRunAppStartup) Effects.StartAtLogOn(Form.chkRunAppStartup);
}

void TSetApplyHandleBase::HandleFileReceive() {
  RequireSetting(FileReceiveSettingInfo).set({Form.chkIsReceiveFile, Form.edtRecevicePath});
}

void TSetApplyHandleBase::HandleFileSearchDown() {
  RequireSetting(FileSearchDownSettingInfo).set({Form.chkIsSelectDownloadPath, Form.edtDownloadPath});
}

void TSetApplyHandle::AfterGroups() {
  // Runs once, however many groups asked for a restart.
  if (IsRestartNetwork) Effects.RestartNetwork();
}

}  // namespace hw
