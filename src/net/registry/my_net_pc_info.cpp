/*
 * Implements the peer registry: a std::map of records keyed by PcID, changed only by posted
 * TNetPcChangeInfo commands that AddChange binds to this instance, and read through public methods
 * that each take LockData() and return copies or small values. ReadPc and FindPc take no lock
 * themselves, so they serve both the commands and the already-locked readers. ReadAllPc and
 * ReadOnePc copy through CopyPc, which can drop each computer's backup items to keep snapshots
 * small.
 */
#include "net/registry/my_net_pc_info.h"

#include <limits>
#include <utility>

#include "core/settings/computer_id.h"
#include "core/util/net_identity.h"
#include "net/identity/pc_info.h"

namespace hw {

// A command posted through AddChange carries its registry; one run without that binding falls back
// to the global MyNetPcInfo, and does nothing while that is still null.
void TNetPcChangeInfo::Update() {
  TMyNetPcInfo* registry = registry_ != nullptr ? registry_ : MyNetPcInfo;
  if (registry != nullptr) UpdateNetPc(*registry);
}

TMyNetPcInfo::TMyNetPcInfo() { AddThread(1); }

// The handler thread runs commands that touch the records: stop it before they go.
TMyNetPcInfo::~TMyNetPcInfo() { ClearThread(); }

void TMyNetPcInfo::AddChange(ChangePtr command) {
  // Only TNetPcChangeInfo commands get bound; any other command type passes to the base queue
  // unchanged.
  if (auto* change = dynamic_cast<TNetPcChangeInfo*>(command.get())) change->registry_ = this;
  TMyDataChange::AddChange(std::move(command));
}

TNetPcInfo* TMyNetPcInfo::ReadPc(const std::string& pc_id, bool create) {
  const auto found = NetPcInfoHash.find(pc_id);
  if (found != NetPcInfoHash.end()) return &found->second;
  // An existing record is returned even when the registry is full; only creation is refused, for a
  // PcID that MyComputerID rejects or once kMaxNetPcCount records exist.
  if (!create || !MyComputerID::IsValidID(pc_id) || NetPcInfoHash.size() >= kMaxNetPcCount) return nullptr;
  // operator[] default-constructs the record, so only PcID is set here; every other field keeps
  // its default until later commands fill it.
  TNetPcInfo& pc = NetPcInfoHash[pc_id];
  pc.PcID = pc_id;
  return &pc;
}

const TNetPcInfo* TMyNetPcInfo::FindPc(const std::string& pc_id) const {
  const auto found = NetPcInfoHash.find(pc_id);
  return found == NetPcInfoHash.end() ? nullptr : &found->second;
}

std::size_t TMyNetPcInfo::PcCount() const {
  const auto guard = LockData();
  return NetPcInfoHash.size();
}

std::string TMyNetPcInfo::ReadPcName(const std::string& pc_id) const {
  const auto guard = LockData();
  const TNetPcInfo* pc = FindPc(pc_id);
  return pc != nullptr ? pc->PcName : pc_id;
}

std::optional<TNetPcAddress> TMyNetPcInfo::ReadPcSocket(const std::string& pc_id) const {
  const auto guard = LockData();
  const TNetPcInfo* pc = FindPc(pc_id);
  if (pc == nullptr) return std::nullopt;
  return TNetPcAddress{pc->PcID, pc->Ip, pc->Port};
}

bool TMyNetPcInfo::ReadPcOnline(const std::string& pc_id) const {
  const auto guard = LockData();
  const TNetPcInfo* pc = FindPc(pc_id);
  return pc != nullptr && pc->IsOnline;
}

DateTime TMyNetPcInfo::ReadPcLastOnline(const std::string& pc_id) const {
  const auto guard = LockData();
  const TNetPcInfo* pc = FindPc(pc_id);
  return pc != nullptr ? pc->LastOnlineTime : NoOnlineTime();
}

bool TMyNetPcInfo::ReadLanConn(const std::string& pc_id) const {
  // This computer's LAN IP is read before the data lock is taken, and the lock is held only to
  // copy the peer's IP, so CheckIpLan runs unlocked.
  if (PcInfo == nullptr) return false;
  const std::string own_lan_ip = PcInfo->get().LanIp;
  std::string ip;
  {
    const auto guard = LockData();
    const TNetPcInfo* pc = FindPc(pc_id);
    if (pc == nullptr) return false;
    ip = pc->Ip;
  }
  return !ip.empty() && MyParseHost::CheckIpLan(ip, own_lan_ip);
}

std::int64_t TMyNetPcInfo::ReadBackupPendingSpace() const {
  const auto guard = LockData();
  std::int64_t total = 0;
  for (const auto& [pc_id, pc] : NetPcInfoHash) {
    if (!pc.IsOnline) continue;
    // The sum saturates instead of wrapping: two online computers with max-1 and 5 pending bytes
    // give max.
    if (__builtin_add_overflow(total, pc.BackupPendingSpace, &total)) return std::numeric_limits<std::int64_t>::max();
  }
  return total;
}

std::vector<TNetPcAddress> TMyNetPcInfo::ReadActivatedPcs() const {
  const auto guard = LockData();
  std::vector<TNetPcAddress> activated;
  for (const auto& [pc_id, pc] : NetPcInfoHash) {
    if (pc.IsActivate) activated.push_back({pc.PcID, pc.Ip, pc.Port});
  }
  return activated;
}

namespace {
TNetPcInfo CopyPc(const TNetPcInfo& pc, NetPcDepth depth) {
  // The shallow copy assigns only the TNetPcSummary part, so anything beyond the summary, such as
  // the backup items, stays at its default.
  if (depth == NetPcDepth::WithBackupPaths) return pc;
  TNetPcInfo shallow;
  static_cast<TNetPcSummary&>(shallow) = pc;
  return shallow;
}
}  // namespace

std::vector<TNetPcInfo> TMyNetPcInfo::ReadAllPc(NetPcDepth depth) const {
  const auto guard = LockData();
  std::vector<TNetPcInfo> all;
  all.reserve(NetPcInfoHash.size());
  for (const auto& [pc_id, pc] : NetPcInfoHash) all.push_back(CopyPc(pc, depth));
  return all;
}

std::optional<TNetPcInfo> TMyNetPcInfo::ReadOnePc(const std::string& pc_id, NetPcDepth depth) const {
  const auto guard = LockData();
  const TNetPcInfo* pc = FindPc(pc_id);
  if (pc == nullptr) return std::nullopt;
  return CopyPc(*pc, depth);
}

}  // namespace hw
