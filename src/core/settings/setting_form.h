// TSettingForm: every field of the settings dialog, by the names that are also
// its keys in the settings file, without any widget. The desktop shell and the
// control interface edit one; TfrmSetting loads, validates, applies and saves
// it. A plain value type; not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/remote_network_setting_info.h"

namespace hw {

struct TSettingForm {
  // Computer
  std::string edtPcID;                 // shown only; always MyComputerID::get()
  std::string edtPcName;
  std::vector<std::string> cbbIPItems; // this computer's addresses
  int cbbIP = 0;                       // index into cbbIPItems
  std::string edtPort = "9595";
  std::string edtLanIp;                // typed LAN address; wins over cbbIP when set
  std::string edtListenIp = "0.0.0.0"; // address the listening port is opened on
  std::string edtUdpPort = "6542";           // LAN discovery datagrams
  std::string edtBroadcastIp = "255.255.255.255";
  std::string edtWebServiceUrl;              // group web service base address; empty: none
  bool chkUpnp = true;

  // Group accounts and direct addresses, each with its selection
  TRemoteAccountList lvStandard;
  TRemoteInternetList lvAdvance;

  // Transfer
  int trbDownSpeed = 2;
  int trbUpSpeed = 2;
  int seUploadThread = 5;
  int seDownloadThread = 5;

  // Transfer safety
  bool chkMD5 = false;
  bool chkShowRemote = false;

  // Backup safety
  int seCopyCount = 1;
  int seLostConnDay = 5;
  int seLostConnHour = 0;
  int seLostConnMin = 0;

  // Synchronisation
  int seSyncTime = 60;

  // Encryption
  bool chkIsEncrypt = false;
  std::string edtEncPassword;
  std::string edtEncRetypePassword;
  std::string edtEncPasswordHint;

  // Shared space, megabytes
  bool chkIsShare = true;
  std::string edtSharePath;
  std::int64_t edtMinSpace = 1024;
  std::int64_t edtMaxSpace = 10240;

  // Cloud security ID
  bool chkIsCloudID = false;
  std::string edtCloudIDNum;

  // Invisibility
  bool chkIsFileInvisible = false;
  std::string edtIvPassword;
  std::string edtIvRetypePassword;

  // Application
  bool chkRunAppStartup = false;
  bool chkShowAppExistDialog = true;

  // File receiving
  bool chkIsReceiveFile = true;
  std::string edtRecevicePath;

  // Search downloads
  bool chkIsSelectDownloadPath = false;
  std::string edtDownloadPath;

  // The address cbbIP selects; the first for an index beyond the list, empty
  // when there is no address at all.
  std::string SelectedIp() const;
};

// Largest space value kept (megabytes): well inside 64-bit byte arithmetic.
inline constexpr std::int64_t kMaxSpaceMegabytes = std::int64_t{1} << 40;

// Brings every number into its range (a value from a hand-edited file or a
// remote caller may be anything).
void ClampSettingForm(TSettingForm& form);

}  // namespace hw
