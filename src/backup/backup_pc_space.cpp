/*
 * Builds a pass's list of candidate computers, sorts it, and writes its reservations back.
 * TFindTempPcSpace reads the registry under its data lock and keeps computers that pass
 * IsBackupCandidate, with free space clamped at 0. ScanFile sorts this list and subtracts the
 * sizes it assigns. TResetPcSpace then turns each computer's remaining space back into used space
 * in the registry. TPcSpaceRules::Current supplies this computer's ID and, when moving files off
 * the LAN is forbidden, a subnet check.
 */
#include "backup/backup_pc_space.h"

#include <algorithm>

#include "backup/backup_lan_check.h"
#include "core/settings/settings_singletons.h"
#include "net/identity/pc_info.h"
#include "net/registry/backup_priority_util.h"
#include "net/registry/my_net_pc_info.h"
#include "platform/backup_ipv4_subnets.h"

namespace hw {

bool TTempPcSpace::getIsWhiteList() const { return BackupPriority == BackupPriorityWord::Alway; }

bool PcSpaceGoesFirst(const TTempPcSpace& a, const TTempPcSpace& b) {
  const bool a_white = a.getIsWhiteList();
  const bool b_white = b.getIsWhiteList();
  // Whitelisted computers come before all others.
  if (a_white != b_white) return a_white;
  if (a_white) {
    if (a.IsOnline != b.IsOnline) return a.IsOnline;
    // Offline ones have no order among themselves.
    return a.IsOnline && a.AvailableSpace > b.AvailableSpace;
  }
  const int a_rank = BackupPriorityUtil::getPriorityInt(a.BackupPriority);
  const int b_rank = BackupPriorityUtil::getPriorityInt(b.BackupPriority);
  // Otherwise the higher priority rank goes first, then the one with more free space.
  if (a_rank != b_rank) return a_rank > b_rank;
  return a.AvailableSpace > b.AvailableSpace;
}

void TTempPcSpaceList::SortSpace() { std::stable_sort(Items.begin(), Items.end(), PcSpaceGoesFirst); }

TTempPcSpace* TTempPcSpaceList::Find(const std::string& pc_id) {
  const auto it = std::find_if(Items.begin(), Items.end(), [&](const TTempPcSpace& c) { return c.PcID == pc_id; });
  return it == Items.end() ? nullptr : &*it;
}

TPcSpaceRules TPcSpaceRules::Current() {
  TPcSpaceRules rules;
  std::string own_lan_ip;
  if (PcInfo != nullptr) {
    const TPcInfoValues own = PcInfo->get();
    rules.OwnPcID = own.PcID;
    own_lan_ip = own.LanIp;
  }
  // Without the setting's record, keep files at home rather than guess.
  rules.IsRemoveForbid = TransferSafeSettingInfo == nullptr || TransferSafeSettingInfo->get().IsRemoveForbid;
  if (rules.IsRemoveForbid) {
    // The adapters are read once per pass, not once per computer.
    rules.IsLanIp = [own_lan_ip, adapters = platform::ListBackupIPv4Subnets()](const std::string& ip) {
      return BackupLanCheck::IsSameSubnet(ip, own_lan_ip, adapters);
    };
  }
  return rules;
}

bool IsBackupCandidate(const TNetPcSummary& pc, const TPcSpaceRules& rules) {
  if (pc.PcID.empty() || pc.PcID == rules.OwnPcID) return false;
  // A priority of rank 0 excludes the computer.
  if (BackupPriorityUtil::getPriorityInt(pc.BackupPriority) == 0) return false;
  // An offline computer stays a candidate only when its priority is "Alway".
  if (!pc.IsOnline && pc.BackupPriority != BackupPriorityWord::Alway) return false;
  // When forbidden with no subnet check available, every computer is excluded.
  if (rules.IsRemoveForbid && !(rules.IsLanIp && rules.IsLanIp(pc.Ip))) return false;
  return true;
}

std::int64_t PcAvailableSpace(const TNetPcSummary& pc) {
  const std::int64_t total = std::max<std::int64_t>(0, pc.TotalSpace);
  const std::int64_t used = std::max<std::int64_t>(0, pc.UsedSpace);
  return std::max<std::int64_t>(0, total - used);
}

std::int64_t ReservedUsedSpace(std::int64_t total_space, std::int64_t used_space, std::int64_t remaining_space) {
  // Both figures non-negative, so no difference below can overflow.
  const std::int64_t total = std::max<std::int64_t>(0, total_space);
  const std::int64_t used = std::max<std::int64_t>(0, used_space);
  const std::int64_t remaining = std::max<std::int64_t>(0, remaining_space);
  // Example: total 100, used 30, remaining 50 gives 100 - min(70, 50) = 50. With remaining 80,
  // min(70, 80) = 70 keeps used at 30, so writing back never frees space.
  return std::max<std::int64_t>(0, total - std::min(total - used, remaining));
}

TTempPcSpaceList TFindTempPcSpace::get(TMyNetPcInfo& registry, const TPcSpaceRules& rules) {
  TTempPcSpaceList list;
  // The data lock is held for the whole iteration.
  const auto guard = registry.LockData();
  registry.ForEachPc([&](const TNetPcInfo& pc) {
    if (!IsBackupCandidate(pc, rules)) return;
    list.Items.push_back({pc.PcID, PcAvailableSpace(pc), pc.IsOnline, pc.BackupPriority});
  });
  return list;
}

void TResetPcSpace::set(TMyNetPcInfo& registry, const TTempPcSpaceList& list) {
  const auto guard = registry.LockData();
  for (const TTempPcSpace& candidate : list.Items) {
    // Computers gone from the registry since the list was read are skipped.
    TNetPcInfo* pc = registry.ReadPc(candidate.PcID, false);
    if (pc == nullptr) continue;
    pc->UsedSpace = ReservedUsedSpace(pc->TotalSpace, pc->UsedSpace, candidate.AvailableSpace);
  }
}

}  // namespace hw
