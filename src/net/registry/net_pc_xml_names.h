// The element names of a computer's item in the state file ("nph" list), shared
// by the registry's writers and its start-up reader. Constants only; thread-safe.
#pragma once

namespace hw::NetPcXmlName {

inline constexpr const char* PcID = "pi";
inline constexpr const char* PcName = "pn";
inline constexpr const char* Ip = "ip";
inline constexpr const char* Port = "pt";
inline constexpr const char* IsReach = "rh";
inline constexpr const char* IsBeReach = "brh";
inline constexpr const char* BackupPriority = "bp";
inline constexpr const char* LastOnlineTime = "lot";
inline constexpr const char* UsedSpace = "us";
inline constexpr const char* TotalSpace = "ts";
inline constexpr const char* BackupSpace = "bs";
inline constexpr const char* IsFileInvisible = "ifv";
inline constexpr const char* IvPasswordMD5 = "ipwm";
inline constexpr const char* InputIvPasswordMD5 = "iipm";
inline constexpr const char* CopyCount = "cc";

// One item of the backup-path list "npbpl", keyed by its full path.
inline constexpr const char* BackupPathList = "npbpl";
inline constexpr const char* FullPath = "fp";
inline constexpr const char* PathType = "pt";
inline constexpr const char* IsEncrypt = "ie";
inline constexpr const char* PasswordMD5 = "pwm";
inline constexpr const char* PasswordHint = "pwh";
inline constexpr const char* FolderSpace = "fs";
inline constexpr const char* FileCount = "fc";
inline constexpr const char* PathCopyCount = "pcc";

// One copy owner of the item's list "col", keyed by its PcID.
inline constexpr const char* CopyOwnerList = "col";
inline constexpr const char* CopyOwner = "co";
inline constexpr const char* OwnerSpace = "os";

}  // namespace hw::NetPcXmlName
