// The registry's state-file commands (area "mnpi", list "nph": one "cn" per
// computer keyed by its PcID). Each finds or creates the computer's item,
// writes "pi" and its own value nodes. They run on the save thread, posted
// through MyNetPcXmlWrite; not thread-safe. A PcID that is not a computer ID
// is not stored, nor a new computer beyond kMaxNetPcCount.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/change_queue/change_info.h"
#include "core/util/date_time.h"
#include "net/registry/net_pc_records.h"

namespace hw {

class TNetPcXmlBase : public TChangeInfo {
 public:
  explicit TNetPcXmlBase(std::string pc_id) : PcID(std::move(pc_id)) {}
  void Update() final;

 protected:
  virtual void Write(pugi::xml_node pc_node) = 0;

  const std::string PcID;
};

class TNetPcAddXml : public TNetPcXmlBase {
 public:
  TNetPcAddXml(std::string pc_id, std::string pc_name)
      : TNetPcXmlBase(std::move(pc_id)), PcName(std::move(pc_name)) {}

 protected:
  void Write(pugi::xml_node pc_node) override;

 private:
  std::string PcName;
};

class TNetPcSocketXml : public TNetPcXmlBase {
 public:
  TNetPcSocketXml(std::string pc_id, std::string ip, std::string port)
      : TNetPcXmlBase(std::move(pc_id)), Ip(std::move(ip)), Port(std::move(port)) {}

 protected:
  void Write(pugi::xml_node pc_node) override;

 private:
  std::string Ip;
  std::string Port;
};

class TNetPcReachXml : public TNetPcXmlBase {
 public:
  TNetPcReachXml(std::string pc_id, bool is_reach) : TNetPcXmlBase(std::move(pc_id)), IsReach(is_reach) {}

 protected:
  void Write(pugi::xml_node pc_node) override;

 private:
  bool IsReach;
};

class TNetPcBeReachXml : public TNetPcXmlBase {
 public:
  TNetPcBeReachXml(std::string pc_id, bool is_be_reach)
      : TNetPcXmlBase(std::move(pc_id)), IsBeReach(is_be_reach) {}

 protected:
  void Write(pugi::xml_node pc_node) override;

 private:
  bool IsBeReach;
};

class TNetPcOnlineTimeXml : public TNetPcXmlBase {
 public:
  TNetPcOnlineTimeXml(std::string pc_id, DateTime last_online_time)
      : TNetPcXmlBase(std::move(pc_id)), LastOnlineTime(last_online_time) {}

 protected:
  void Write(pugi::xml_node pc_node) override;

 private:
  DateTime LastOnlineTime;
};

class TNetPcBackupPriorityXml : public TNetPcXmlBase {
 public:
  TNetPcBackupPriorityXml(std::string pc_id, std::string backup_priority)
      : TNetPcXmlBase(std::move(pc_id)), BackupPriority(std::move(backup_priority)) {}

 protected:
  void Write(pugi::xml_node pc_node) override;

 private:
  std::string BackupPriority;
};

class TNetPcCloudSpaceXml : public TNetPcXmlBase {
 public:
  TNetPcCloudSpaceXml(std::string pc_id, std::int64_t used_space, std::int64_t total_space,
                      std::int64_t backup_space)
      : TNetPcXmlBase(std::move(pc_id)), UsedSpace(used_space), TotalSpace(total_space),
        BackupSpace(backup_space) {}

 protected:
  void Write(pugi::xml_node pc_node) override;

 private:
  std::int64_t UsedSpace;
  std::int64_t TotalSpace;
  std::int64_t BackupSpace;
};

class TNetPcCloudConfigXml : public TNetPcXmlBase {
 public:
  TNetPcCloudConfigXml(std::string pc_id, bool is_file_invisible, std::string iv_password_md5, int copy_count)
      : TNetPcXmlBase(std::move(pc_id)), IsFileInvisible(is_file_invisible),
        IvPasswordMD5(std::move(iv_password_md5)), CopyCount(copy_count) {}

 protected:
  void Write(pugi::xml_node pc_node) override;

 private:
  bool IsFileInvisible;
  std::string IvPasswordMD5;
  int CopyCount;
};

// The restore password this user last entered for that computer, as MD5 hex.
class TNetPcCloudInputIvPasswordXml : public TNetPcXmlBase {
 public:
  TNetPcCloudInputIvPasswordXml(std::string pc_id, std::string input_password_md5)
      : TNetPcXmlBase(std::move(pc_id)), InputPasswordMD5(std::move(input_password_md5)) {}

 protected:
  void Write(pugi::xml_node pc_node) override;

 private:
  std::string InputPasswordMD5;
};

class TNetPcBackupPathClearXml : public TNetPcXmlBase {
 public:
  using TNetPcXmlBase::TNetPcXmlBase;

 protected:
  void Write(pugi::xml_node pc_node) override;
};

// Adds or replaces one item of "npbpl"; a replaced item loses its copy owners,
// as in the model.
class TNetPcBackupPathAddXml : public TNetPcXmlBase {
 public:
  TNetPcBackupPathAddXml(std::string pc_id, TNetPcBackupPathInfo item)
      : TNetPcXmlBase(std::move(pc_id)), Item(std::move(item)) {}

 protected:
  void Write(pugi::xml_node pc_node) override;

 private:
  TNetPcBackupPathInfo Item;
};

// Adds or replaces a copy owner of an item already stored.
class TNetPcBackupPathCopyOwnerAddXml : public TNetPcXmlBase {
 public:
  TNetPcBackupPathCopyOwnerAddXml(std::string pc_id, std::string full_path, std::string copy_owner,
                                  std::int64_t owner_space)
      : TNetPcXmlBase(std::move(pc_id)), FullPath(std::move(full_path)),
        Owner{std::move(copy_owner), owner_space} {}

 protected:
  void Write(pugi::xml_node pc_node) override;

 private:
  std::string FullPath;
  TNetPcBackupPathCopyOwnerInfo Owner;
};

// Several state-file commands applied as one, in order, matching a
// TNetPcChangeInfoList of the model.
class TNetPcXmlList : public TChangeInfo {
 public:
  void Add(std::unique_ptr<TChangeInfo> change) { Changes.push_back(std::move(change)); }
  void Update() override;

 private:
  std::vector<std::unique_ptr<TChangeInfo>> Changes;
};

}  // namespace hw
