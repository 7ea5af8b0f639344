// Sections and keys of the settings file that the settings dialog owns. The
// keys are the dialog's field names; stored files rely on them as they stand
// (misspellings included). Constants only; thread-safe.
#pragma once

namespace hw::setting_keys {

inline constexpr const char* kFormSection = "frmSetting";
inline constexpr const char* kPcName = "edtPcName";
inline constexpr const char* kIp = "cbbIP";
inline constexpr const char* kPort = "edtPort";
// The LAN address typed as text (wins over the index when set), and the
// address the listening port is opened on: several instances can share one
// machine on addresses of their own.
inline constexpr const char* kLanIpText = "edtLanIp";
inline constexpr const char* kListenIp = "edtListenIp";
inline constexpr const char* kDefaultListenIp = "0.0.0.0";
inline constexpr const char* kUdpPort = "edtUdpPort";
inline constexpr const char* kDefaultUdpPort = "6542";
inline constexpr const char* kBroadcastIp = "edtBroadcastIp";
inline constexpr const char* kDefaultBroadcastIp = "255.255.255.255";
inline constexpr const char* kWebServiceUrl = "edtWebServiceUrl";
inline constexpr const char* kUpnp = "chkUpnp";
inline constexpr const char* kAccountCount = "lvStandard";
inline constexpr const char* kInternetCount = "lvAdvance";
inline constexpr const char* kDownSpeed = "trbDownSpeed";
inline constexpr const char* kUpSpeed = "trbUpSpeed";
inline constexpr const char* kUploadThread = "seUploadThread";
inline constexpr const char* kDownloadThread = "seDownloadThread";
inline constexpr const char* kMD5 = "chkMD5";
inline constexpr const char* kShowRemote = "chkShowRemote";
inline constexpr const char* kCopyCount = "seCopyCount";
inline constexpr const char* kLostConnDay = "seLostConnDay";
inline constexpr const char* kLostConnHour = "seLostConnHour";
inline constexpr const char* kLostConnMin = "seLostConnMin";
inline constexpr const char* kSyncTime = "seSyncTime";
inline constexpr const char* kIsEncrypt = "chkIsEncrypt";
inline constexpr const char* kEncPassword = "edtEncPassword";
inline constexpr const char* kEncPasswordHint = "edtEncPasswordHint";
inline constexpr const char* kIsShare = "chkIsShare";
inline constexpr const char* kSharePath = "edtSharePath";
inline constexpr const char* kMinSpace = "edtMinSpace";
inline constexpr const char* kMaxSpace = "edtMaxSpace";
inline constexpr const char* kIsCloudID = "chkIsCloudID";
inline constexpr const char* kCloudIDNum = "edtCloudIDNum";
inline constexpr const char* kIsFileInvisible = "chkIsFileInvisible";
inline constexpr const char* kIvPassword = "edtIvPassword";
inline constexpr const char* kRunAppStartup = "chkRunAppStartup";
inline constexpr const char* kShowAppExistDialog = "chkShowAppExistDialog";
inline constexpr const char* kIsReceiveFile = "chkIsReceiveFile";
inline constexpr const char* kRecevicePath = "edtRecevicePath";
inline constexpr const char* kIsSelectDownloadPath = "chkIsSelectDownloadPath";
inline constexpr const char* kDownloadPath = "edtDownloadPath";

// One section per account ("lvStandard0", ...) and per address ("lvAdvance0", ...).
inline constexpr const char* kAccountSectionPrefix = "lvStandard";
inline constexpr const char* kAccountName = "AccountName";
inline constexpr const char* kAccountPassword = "AccountPassword";
inline constexpr const char* kInternetSectionPrefix = "lvAdvance";
inline constexpr const char* kInternetDomain = "Domain";
inline constexpr const char* kInternetPort = "Port";

inline constexpr const char* kDefaultPort = "9595";
inline constexpr const char* kDefaultShareFolder = "Hoardwell.Backup";
inline constexpr const char* kDefaultReceiveFolder = "Hoardwell.Receive";
inline constexpr const char* kDefaultDownloadFolder = "Hoardwell.Download";

}  // namespace hw::setting_keys
