// The candidate computers of one destination pass: who may receive copies,
// in which order they are tried, how much each can still take, and the space
// the pass reserved, written back to the peer registry afterwards. Records
// are values owned by one pass; the registry functions take its data lock.
// Not thread-safe otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/registry/net_pc_records.h"

namespace hw {

class TMyNetPcInfo;

struct TTempPcSpace {
  std::string PcID;
  std::int64_t AvailableSpace = 0;
  bool IsOnline = false;
  std::string BackupPriority;

  // "Alway": tried before every other computer, online or not.
  bool getIsWhiteList() const;
};

class TTempPcSpaceList {
 public:
  std::vector<TTempPcSpace> Items;

  // "Alway" first (online ones by descending space, then the offline ones),
  // then the others by descending priority and, within one, descending space.
  // Stable: equal keys keep their order.
  void SortSpace();
  TTempPcSpace* Find(const std::string& pc_id);
};

// Whether `a` goes before `b` in SortSpace.
bool PcSpaceGoesFirst(const TTempPcSpace& a, const TTempPcSpace& b);

// What decides whether a computer may hold this computer's copies.
struct TPcSpaceRules {
  std::string OwnPcID;
  bool IsRemoveForbid = false;  // only computers on this computer's subnet
  std::function<bool(const std::string& ip)> IsLanIp;  // null: no address is on the LAN

  // From PcInfo, the transfer-safety setting and the adapters now.
  static TPcSpaceRules Current();
};

// Never this computer (it would back up onto itself); never "Nerver"; online
// unless "Alway"; with IsRemoveForbid, only on this computer's subnet whatever
// the priority.
bool IsBackupCandidate(const TNetPcSummary& pc, const TPcSpaceRules& rules);

// TotalSpace - UsedSpace, never below 0 (peers report these figures).
std::int64_t PcAvailableSpace(const TNetPcSummary& pc);

// The used space to record after a pass: the space given away is added,
// none is ever returned by the pass.
std::int64_t ReservedUsedSpace(std::int64_t total_space, std::int64_t used_space, std::int64_t remaining_space);

// The candidates in the registry's order, under its data lock.
struct TFindTempPcSpace {
  static TTempPcSpaceList get(TMyNetPcInfo& registry, const TPcSpaceRules& rules);
};

// Writes each candidate's remaining space back as used space, under the
// registry's data lock; computers gone from the registry are skipped.
struct TResetPcSpace {
  static void set(TMyNetPcInfo& registry, const TTempPcSpaceList& list);
};

}  // namespace hw
