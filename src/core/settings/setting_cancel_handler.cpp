/*
 * Copies each group's stored record back into the settings form, so edits that were never applied
 * are thrown away. Update runs the groups in order. Each handler reads one record through
 * RequireSetting and overwrites the matching form fields, leaving the other groups alone. The
 * computer group also works out how the stored LAN address is shown, as a list index or as typed
 * text, so that SelectedIp yields that address again.
 */
#include "core/settings/setting_cancel_handler.h"

#include <algorithm>

#include "core/settings/settings_singletons.h"

namespace hw {

void TSetCancelHandle::HandlePc() {
  const TPcSettingValues pc = RequireSetting(PcSettingInfo).get();
  Form.edtPcID = pc.PcID;
  Form.edtPcName = pc.PcName;
  const auto it = std::find(Form.cbbIPItems.begin(), Form.cbbIPItems.end(), pc.LanIp);
  Form.cbbIP = it == Form.cbbIPItems.end() ? 0 : static_cast<int>(it - Form.cbbIPItems.begin());
  Form.edtPort = pc.LanPort;
  Form.edtLanIp = it == Form.cbbIPItems.end() ? pc.LanIp : std::string();
  Form.edtListenIp = pc.ListenIp;
  Form.edtUdpPort = pc.UdpPort;
  Form.edtBroadcastIp = pc.BroadcastIp;
  Form.edtWebServiceUrl = pc.WebServiceUrl;
  Form.chkUpnp = pc.IsUpnp;
}

void TSetCancelHandle::HandleStandardNetwork() {
  Form.lvStandard = RequireSetting(StandardNetworkSettingInfo).get().RemoteAccountList;
}

void TSetCancelHandle::HandleAdvanceNetwork() {
  Form.lvAdvance = RequireSetting(AdvanceNetworkSettingInfo).get().RemoteInternetList;
}

void TSetCancelHandle::HandleTransfer() {
  const TTransferSettingValues transfer = RequireSetting(TransferSettingInfo).get();
  Form.seUploadThread = transfer.UpThreadCount;
  Form.trbUpSpeed = transfer.UploadSpeed;
  Form.seDownloadThread = transfer.DownThreadCount;
  Form.trbDownSpeed = transfer.DownloadSpeed;
}

void TSetCancelHandle::HandleTransferSafe() {
  const TTransferSafeSettingValues safe = RequireSetting(TransferSafeSettingInfo).get();
  Form.chkMD5 = safe.IsMD5Check;
  Form.chkShowRemote = safe.IsRemoveForbid;
}

void TSetCancelHandle::HandleBackupFileSafe() {
  const TBackupFileSafeSettingValues safe = RequireSetting(BackupFileSafeSettingInfo).get();
  Form.seCopyCount = safe.CopyCount;
  Form.seLostConnDay = safe.LostDays;
  Form.seLostConnHour = safe.LostHours;
  Form.seLostConnMin = safe.LostMins;
}

void TSetCancelHandle::HandleSyncTime() { Form.seSyncTime = RequireSetting(SyncTimeSettingInfo).get().SyncMins; }

void TSetCancelHandle::HandleBackupFileEncrypt() {
  const TBackupFileEncryptSettingValues encrypt = RequireSetting(BackupFileEncryptSettingInfo).get();
  Form.chkIsEncrypt = encrypt.IsEncrypt;
  // Both password fields get the same stored password, so the form starts with the two entries in
  // agreement.
  Form.edtEncPassword = encrypt.Password;
  Form.edtEncRetypePassword = encrypt.Password;
  Form.edtEncPasswordHint = encrypt.PasswordHint;
}

void TSetCancelHandle::HandleShare() {
  const TShareSettingValues share = RequireSetting(ShareSettingInfo).get();
  Form.chkIsShare = share.IsShare;
  Form.edtSharePath = share.SharePath;
  Form.edtMaxSpace = share.MaxSpace;
  Form.edtMinSpace = share.MinSpace;
}

void TSetCancelHandle::HandleCloudSafe() {
  const TCloudSafeSettingValues cloud = RequireSetting(CloudSafeSettingInfo).get();
  Form.chkIsCloudID = cloud.IsCloudSafe;
  Form.edtCloudIDNum = cloud.CloudIDNum;
}

void TSetCancelHandle::HandleFileVisible() {
  const TFileVisibleSettingValues visible = RequireSetting(FileVisibleSettingInfo).get();
  Form.chkIsFileInvisible = visible.IsFileInvisible;
  // As with encryption, the retype field is filled from the same record value so the pair matches.
  Form.edtIvPassword = visible.RestorePassword;
  Form.edtIvRetypePassword = visible.RestorePassword;
}

void TSetCancelHandle::HandleApplication() {
  const TApplicationSettingValues application = RequireSetting(ApplicationSettingInfo).get();
  Form.chkRunAppStartup = application.IsRunAppStartUp;
  Form.chkShowAppExistDialog = application.IsShowDialogBeforeExist;
}

void TSetCancelHandle::HandleFileReceive() {
  const TFileReceiveSettingValues receive = RequireSetting(FileReceiveSettingInfo).get();
  Form.chkIsReceiveFile = receive.IsReceiveFile;
  Form.edtRecevicePath = receive.ReceivePath;
}

void TSetCancelHandle::HandleFileSearchDown() {
  const TFileSearchDownSettingValues search = RequireSetting(FileSearchDownSettingInfo).get();
  Form.chkIsSelectDownloadPath = search.IsSelectDownloadPath;
  Form.edtDownloadPath = search.DownloadPath;
}

}  // namespace hw
