// The peer registry: every computer of the group this one has met, keyed by
// PcID, changed only by TNetPcChangeInfo commands run on its one handler thread
// under its data lock. The direct reads take that lock and may be called from
// any thread; ReadPc and ForEachPc hand out the records themselves and belong to
// code already holding the lock (the registry's commands, or LockData()).
// One process-wide instance, MyNetPcInfo, created with the network objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/change_queue/data_change.h"
#include "net/registry/net_pc_records.h"

namespace hw {

class TMyNetPcInfo;

// Base of the registry's commands. TMyNetPcInfo::AddChange binds each to the
// registry it is posted to; one run without that binding works on MyNetPcInfo.
class TNetPcChangeInfo : public TChangeInfo {
 public:
  void Update() final;
  // The change itself; the caller holds the registry's data lock.
  virtual void UpdateNetPc(TMyNetPcInfo& registry) = 0;

 private:
  friend class TMyNetPcInfo;
  TMyNetPcInfo* registry_ = nullptr;
};

// Whether a snapshot copies each computer's backup items (which can be many).
enum class NetPcDepth { WithoutBackupPaths, WithBackupPaths };

class TMyNetPcInfo : public TMyDataChange {
 public:
  TMyNetPcInfo();
  ~TMyNetPcInfo() override;

  void AddChange(ChangePtr command) override;

  // Under the data lock. The record of `pc_id`, created when missing and asked
  // for; null when absent, when `pc_id` is not a computer ID, or when the
  // registry is full (kMaxNetPcCount).
  TNetPcInfo* ReadPc(const std::string& pc_id, bool create);
  template <class Visit>
  void ForEachPc(Visit&& visit) {
    for (auto& [pc_id, pc] : NetPcInfoHash) visit(pc);
  }
  std::size_t PcCount() const;

  // The name, or the PcID itself when there is no record.
  std::string ReadPcName(const std::string& pc_id) const;
  std::optional<TNetPcAddress> ReadPcSocket(const std::string& pc_id) const;
  bool ReadPcOnline(const std::string& pc_id) const;
  // NoOnlineTime() when there is no record.
  DateTime ReadPcLastOnline(const std::string& pc_id) const;
  // Whether the computer's address is on this computer's LAN (PcInfo's address).
  bool ReadLanConn(const std::string& pc_id) const;
  // Bytes announced for backup onto this computer by the online computers.
  std::int64_t ReadBackupPendingSpace() const;

  // The computers that took part in a handshake this cycle ("BeMaster" goes to them).
  std::vector<TNetPcAddress> ReadActivatedPcs() const;
  // Copies of every record, in PcID order.
  std::vector<TNetPcInfo> ReadAllPc(NetPcDepth depth) const;
  std::optional<TNetPcInfo> ReadOnePc(const std::string& pc_id, NetPcDepth depth) const;

 private:
  const TNetPcInfo* FindPc(const std::string& pc_id) const;

  std::map<std::string, TNetPcInfo> NetPcInfoHash;
};

inline TMyNetPcInfo* MyNetPcInfo = nullptr;

}  // namespace hw
