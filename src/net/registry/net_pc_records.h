// The records of the peer registry: one known computer (TNetPcInfo) with the
// backup items it reported and, per item, the computers holding its copies.
// Plain value types; the registry guards them with its data lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "core/util/date_time.h"

namespace hw {

// Beyond these a peer's input is ignored rather than grown without end.
inline constexpr std::size_t kMaxNetPcCount = 4096;
inline constexpr std::size_t kMaxNetPcBackupPathCount = 100000;
inline constexpr std::size_t kMaxNetPcCopyOwnerCount = kMaxNetPcCount;

struct TNetPcBackupPathCopyOwnerInfo {
  std::string CopyOwner;  // PcID of the computer holding copies
  std::int64_t OwnerSpace = 0;

  bool operator==(const TNetPcBackupPathCopyOwnerInfo&) const = default;
};

struct TNetPcBackupPathInfo {
  std::string FullPath;  // the owner's path: data, never opened here
  std::string PathType;
  bool IsEncrypt = false;
  std::string PasswordMD5;
  std::string PasswordHint;
  std::int64_t FolderSpace = 0;
  int FileCount = 0;
  int CopyCount = 0;
  std::map<std::string, TNetPcBackupPathCopyOwnerInfo> NetPcBackupPathCopyOwnerHash;

  bool operator==(const TNetPcBackupPathInfo&) const = default;
};

// The last-online time of a computer never seen online: day count 0.
DateTime NoOnlineTime();

// Everything known about a computer but its backup items.
struct TNetPcSummary {
  std::string PcID;
  std::string PcName;
  // Kept as the exchanged day count: election ties are decided below a second.
  double StartTime = 0;
  int RanNum = 0;
  std::string Ip;
  std::string Port;
  bool IsReach = false;
  bool IsBeReach = false;
  bool IsActivate = false;
  bool IsOnline = false;
  bool IsServer = false;
  std::string BackupPriority = "Normal";
  DateTime LastOnlineTime = NoOnlineTime();
  std::int64_t UsedSpace = 0;
  std::int64_t TotalSpace = 0;
  std::int64_t BackupSpace = 0;
  std::int64_t BackupPendingSpace = 0;
  bool IsFileVisible = false;  // true: its files are invisible to others
  std::string IvPasswordMD5;
  int CopyCount = 0;

  bool operator==(const TNetPcSummary&) const = default;
};

struct TNetPcInfo : TNetPcSummary {
  std::map<std::string, TNetPcBackupPathInfo> NetPcBackupPathHash;

  bool operator==(const TNetPcInfo&) const = default;
};

// A computer's address as the network cycle needs it.
struct TNetPcAddress {
  std::string PcID;
  std::string Ip;
  std::string Port;

  bool operator==(const TNetPcAddress&) const = default;
};

}  // namespace hw
