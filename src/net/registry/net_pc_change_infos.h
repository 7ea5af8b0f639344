// The registry's change commands. Each one about a computer finds that
// computer's record, creating it when missing, and changes it; a PcID that is
// not a computer ID, or a full registry, makes it do nothing. Post them to the
// registry (TMyNetPcInfo::AddChange); they run on its handler thread.
// Posters check peer input first; these commands trust their fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/util/date_time.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/net_pc_records.h"

namespace hw {

class TNetPcWriteInfo : public TNetPcChangeInfo {
 public:
  explicit TNetPcWriteInfo(std::string pc_id) : PcID(std::move(pc_id)) {}
  void UpdateNetPc(TMyNetPcInfo& registry) final;

 protected:
  virtual void Change(TNetPcInfo& pc) = 0;

  const std::string PcID;
};

class TNetPcAddInfo : public TNetPcWriteInfo {
 public:
  TNetPcAddInfo(std::string pc_id, std::string pc_name)
      : TNetPcWriteInfo(std::move(pc_id)), PcName(std::move(pc_name)) {}

 protected:
  void Change(TNetPcInfo& pc) override { pc.PcName = PcName; }

 private:
  std::string PcName;
};

class TNetPcSocketInfo : public TNetPcWriteInfo {
 public:
  TNetPcSocketInfo(std::string pc_id, std::string ip, std::string port)
      : TNetPcWriteInfo(std::move(pc_id)), Ip(std::move(ip)), Port(std::move(port)) {}

 protected:
  void Change(TNetPcInfo& pc) override;

 private:
  std::string Ip;
  std::string Port;
};

// `start_time` is the day count as exchanged.
class TNetPcSortInfo : public TNetPcWriteInfo {
 public:
  TNetPcSortInfo(std::string pc_id, int ran_num, double start_time)
      : TNetPcWriteInfo(std::move(pc_id)), RanNum(ran_num), StartTime(start_time) {}

 protected:
  void Change(TNetPcInfo& pc) override;

 private:
  int RanNum;
  double StartTime;
};

// The first handshake of a cycle starts the reach flags afresh; later ones keep
// what was learnt since.
class TNetPcActivateInfo : public TNetPcWriteInfo {
 public:
  using TNetPcWriteInfo::TNetPcWriteInfo;

 protected:
  void Change(TNetPcInfo& pc) override;
};

class TNetPcReachInfo : public TNetPcWriteInfo {
 public:
  using TNetPcWriteInfo::TNetPcWriteInfo;

 protected:
  void Change(TNetPcInfo& pc) override { pc.IsReach = true; }
};

class TNetPcBeReachInfo : public TNetPcWriteInfo {
 public:
  using TNetPcWriteInfo::TNetPcWriteInfo;

 protected:
  void Change(TNetPcInfo& pc) override { pc.IsBeReach = true; }
};

class TNetPcOnlineInfo : public TNetPcWriteInfo {
 public:
  using TNetPcWriteInfo::TNetPcWriteInfo;

 protected:
  void Change(TNetPcInfo& pc) override { pc.IsOnline = true; }
};

// Spaces and items stay as last reported; only the announced backups lapse.
class TNetPcOfflineInfo : public TNetPcWriteInfo {
 public:
  using TNetPcWriteInfo::TNetPcWriteInfo;

 protected:
  void Change(TNetPcInfo& pc) override;
};

class TNetPcServerInfo : public TNetPcWriteInfo {
 public:
  using TNetPcWriteInfo::TNetPcWriteInfo;

 protected:
  void Change(TNetPcInfo& pc) override { pc.IsServer = true; }
};

// Start of a network cycle: nobody is activated, online or master any more.
class TNetPcResetInfo : public TNetPcChangeInfo {
 public:
  void UpdateNetPc(TMyNetPcInfo& registry) override;
};

class TNetPcOnlineTimeInfo : public TNetPcWriteInfo {
 public:
  TNetPcOnlineTimeInfo(std::string pc_id, DateTime last_online_time)
      : TNetPcWriteInfo(std::move(pc_id)), LastOnlineTime(last_online_time) {}

 protected:
  void Change(TNetPcInfo& pc) override { pc.LastOnlineTime = LastOnlineTime; }

 private:
  DateTime LastOnlineTime;
};

class TNetPcCloudSpaceInfo : public TNetPcWriteInfo {
 public:
  TNetPcCloudSpaceInfo(std::string pc_id, std::int64_t used_space, std::int64_t total_space,
                       std::int64_t backup_space)
      : TNetPcWriteInfo(std::move(pc_id)), UsedSpace(used_space), TotalSpace(total_space),
        BackupSpace(backup_space) {}

 protected:
  void Change(TNetPcInfo& pc) override;

 private:
  std::int64_t UsedSpace;
  std::int64_t TotalSpace;
  std::int64_t BackupSpace;
};

class TNetPcCloudConfigInfo : public TNetPcWriteInfo {
 public:
  TNetPcCloudConfigInfo(std::string pc_id, bool is_file_invisible, std::string iv_password_md5, int copy_count)
      : TNetPcWriteInfo(std::move(pc_id)), IsFileInvisible(is_file_invisible),
        IvPasswordMD5(std::move(iv_password_md5)), CopyCount(copy_count) {}

 protected:
  void Change(TNetPcInfo& pc) override;

 private:
  bool IsFileInvisible;
  std::string IvPasswordMD5;
  int CopyCount;
};

// Adds `file_size` (negative lowers it); the result never falls below 0.
class TNetPcBackupPendingInfo : public TNetPcWriteInfo {
 public:
  TNetPcBackupPendingInfo(std::string pc_id, std::int64_t file_size)
      : TNetPcWriteInfo(std::move(pc_id)), FileSize(file_size) {}

 protected:
  void Change(TNetPcInfo& pc) override;

 private:
  std::int64_t FileSize;
};

class TNetPcBackupPriorityInfo : public TNetPcWriteInfo {
 public:
  TNetPcBackupPriorityInfo(std::string pc_id, std::string backup_priority)
      : TNetPcWriteInfo(std::move(pc_id)), BackupPriority(std::move(backup_priority)) {}

 protected:
  void Change(TNetPcInfo& pc) override { pc.BackupPriority = BackupPriority; }

 private:
  std::string BackupPriority;
};

class TNetPcBackupPathClearInfo : public TNetPcWriteInfo {
 public:
  using TNetPcWriteInfo::TNetPcWriteInfo;

 protected:
  void Change(TNetPcInfo& pc) override { pc.NetPcBackupPathHash.clear(); }
};

// Adds or replaces the item, without copy owners. A new item beyond
// kMaxNetPcBackupPathCount, or one without a path, is ignored.
class TNetPcBackupPathAddInfo : public TNetPcWriteInfo {
 public:
  TNetPcBackupPathAddInfo(std::string pc_id, TNetPcBackupPathInfo item);

 protected:
  void Change(TNetPcInfo& pc) override;

 private:
  TNetPcBackupPathInfo Item;
};

// Adds or replaces a copy owner of an existing item. An owner that is not a
// computer ID, or a new one beyond kMaxNetPcCopyOwnerCount, is ignored.
class TNetPcBackupPathCopyOwnerAddInfo : public TNetPcWriteInfo {
 public:
  TNetPcBackupPathCopyOwnerAddInfo(std::string pc_id, std::string full_path, std::string copy_owner,
                                   std::int64_t owner_space)
      : TNetPcWriteInfo(std::move(pc_id)), FullPath(std::move(full_path)),
        Owner{std::move(copy_owner), owner_space} {}

 protected:
  void Change(TNetPcInfo& pc) override;

 private:
  std::string FullPath;
  TNetPcBackupPathCopyOwnerInfo Owner;
};

// Several changes run as one, so that no other command falls between them (a
// backup-path report replaces the items whole even when two arrive at once).
class TNetPcChangeInfoList : public TNetPcChangeInfo {
 public:
  void Add(std::unique_ptr<TNetPcChangeInfo> change) { Changes.push_back(std::move(change)); }
  void UpdateNetPc(TMyNetPcInfo& registry) override;

 private:
  std::vector<std::unique_ptr<TNetPcChangeInfo>> Changes;
};

// Posted last by the start-up reader: everything read is in the model now.
class TNetPcXmlReadCompleted : public TNetPcChangeInfo {
 public:
  void UpdateNetPc(TMyNetPcInfo& registry) override;
};

}  // namespace hw
