// The plain settings records: the values the settings dialog last applied, one
// record per settings group, read by every area. Each record is replaced whole
// (get() copies, set() replaces) so readers on other threads never see a
// half-applied group. Thread-safe.
#pragma once

#include <string>

#include "core/settings/guarded_value.h"

namespace hw {

struct TPcSettingValues {
  std::string PcID;
  std::string PcName;
  std::string LanIp;
  std::string LanPort;
  // Where the listening port is opened ("0.0.0.0": every address).
  std::string ListenIp = "0.0.0.0";
  // LAN discovery: the datagram port and where broadcasts go.
  std::string UdpPort = "6542";
  std::string BroadcastIp = "255.255.255.255";
  // Base address of the group web service ("Standard" mode); empty: none.
  std::string WebServiceUrl{};
  // Ask the home router to forward the listening port.
  bool IsUpnp = true;
};
class TPcSettingInfo : public TGuardedValue<TPcSettingValues> {};

// Speeds are levels 0 = slow, 1 = normal, 2 = fast; thread counts 1..10.
struct TTransferSettingValues {
  int UpThreadCount = 0;
  int UploadSpeed = 0;
  int DownThreadCount = 0;
  int DownloadSpeed = 0;
};
class TTransferSettingInfo : public TGuardedValue<TTransferSettingValues> {};

struct TTransferSafeSettingValues {
  bool IsMD5Check = false;      // verify transferred files with MD5
  bool IsRemoveForbid = false;  // keep this computer's files off remote computers
};
class TTransferSafeSettingInfo : public TGuardedValue<TTransferSafeSettingValues> {};

// How long a computer holding copies may stay away before they are made again elsewhere.
struct TBackupFileSafeSettingValues {
  int CopyCount = 0;  // default copies of each backed-up file, 1..100
  int LostDays = 0;   // 0..365
  int LostHours = 0;  // 0..23
  int LostMins = 0;   // 0..59
};
class TBackupFileSafeSettingInfo : public TGuardedValue<TBackupFileSafeSettingValues> {};

struct TSyncTimeSettingValues {
  int SyncMins = 0;  // minutes between scheduled backups, 1..99999
};
class TSyncTimeSettingInfo : public TGuardedValue<TSyncTimeSettingValues> {};

struct TBackupFileEncryptSettingValues {
  bool IsEncrypt = false;
  std::string Password;
  std::string PasswordHint;
};
class TBackupFileEncryptSettingInfo : public TGuardedValue<TBackupFileEncryptSettingValues> {};

struct TFileVisibleSettingValues {
  bool IsFileInvisible = false;  // hidden from other computers' search
  std::string RestorePassword;   // what others must give to search and restore
};
class TFileVisibleSettingInfo : public TGuardedValue<TFileVisibleSettingValues> {};

struct TApplicationSettingValues {
  bool IsRunAppStartUp = false;
  bool IsShowDialogBeforeExist = false;
};
class TApplicationSettingInfo : public TGuardedValue<TApplicationSettingValues> {};

struct TFileReceiveSettingValues {
  bool IsReceiveFile = false;
  std::string ReceivePath;
};
class TFileReceiveSettingInfo : public TGuardedValue<TFileReceiveSettingValues> {};

struct TFileSearchDownSettingValues {
  bool IsSelectDownloadPath = false;  // ask for a folder on each download
  std::string DownloadPath;
};
class TFileSearchDownSettingInfo : public TGuardedValue<TFileSearchDownSettingValues> {};

}  // namespace hw
