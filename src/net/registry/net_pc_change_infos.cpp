/*
 * Implements the registry's change commands. Each per-computer command goes through
 * TNetPcWriteInfo::UpdateNetPc, which asks ReadPc to find or create the record and calls Change
 * only when a record comes back. TNetPcResetInfo, the command list and the read-completed marker
 * work on the registry as a whole instead. All of them run on the registry's handler thread with
 * its data lock held.
 */
#include "net/registry/net_pc_change_infos.h"

#include <limits>
#include <utility>

#include "core/process/process_flags.h"
#include "core/settings/computer_id.h"

namespace hw {

void TNetPcWriteInfo::UpdateNetPc(TMyNetPcInfo& registry) {
  if (TNetPcInfo* pc = registry.ReadPc(PcID, true)) Change(*pc);
}

void TNetPcSocketInfo::Change(TNetPcInfo& pc) {
  pc.Ip = Ip;
  pc.Port = Port;
}

void TNetPcSortInfo::Change(TNetPcInfo& pc) {
  pc.RanNum = RanNum;
  pc.StartTime = StartTime;
}

void TNetPcActivateInfo::Change(TNetPcInfo& pc) {
  // Returning early when the computer is already activated lets a later handshake in the same
  // cycle keep the IsReach and IsBeReach flags learnt since.
  if (pc.IsActivate) return;
  pc.IsReach = false;
  pc.IsBeReach = false;
  pc.IsActivate = true;
}

void TNetPcOfflineInfo::Change(TNetPcInfo& pc) {
  pc.BackupPendingSpace = 0;
  pc.IsActivate = false;
  pc.IsOnline = false;
  pc.IsServer = false;
}

void TNetPcResetInfo::UpdateNetPc(TMyNetPcInfo& registry) {
  registry.ForEachPc([](TNetPcInfo& pc) {
    pc.IsActivate = false;
    pc.IsOnline = false;
    pc.IsServer = false;
  });
}

void TNetPcCloudSpaceInfo::Change(TNetPcInfo& pc) {
  pc.UsedSpace = UsedSpace;
  pc.TotalSpace = TotalSpace;
  pc.BackupSpace = BackupSpace;
}

void TNetPcCloudConfigInfo::Change(TNetPcInfo& pc) {
  pc.IsFileVisible = IsFileInvisible;
  pc.IvPasswordMD5 = IvPasswordMD5;
  pc.CopyCount = CopyCount;
}

void TNetPcBackupPendingInfo::Change(TNetPcInfo& pc) {
  std::int64_t pending = 0;
  // On overflow the result pins to max for a positive FileSize and to 0 otherwise; the clamp below
  // then keeps it at 0 or above, so 100 pending plus -300 gives 0.
  if (__builtin_add_overflow(pc.BackupPendingSpace, FileSize, &pending)) {
    pending = FileSize > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
  }
  pc.BackupPendingSpace = pending > 0 ? pending : 0;
}

TNetPcBackupPathAddInfo::TNetPcBackupPathAddInfo(std::string pc_id, TNetPcBackupPathInfo item)
    : TNetPcWriteInfo(std::move(pc_id)), Item(std::move(item)) {
  // Copy owners are cleared so an added item never brings its own; owners arrive only through
  // TNetPcBackupPathCopyOwnerAddInfo.
  Item.NetPcBackupPathCopyOwnerHash.clear();
}

void TNetPcBackupPathAddInfo::Change(TNetPcInfo& pc) {
  if (Item.FullPath.empty()) return;
  auto& items = pc.NetPcBackupPathHash;
  const auto found = items.find(Item.FullPath);
  if (found != items.end()) {
    // Replacing an existing item also replaces its owner map with the empty one, so owners added
    // earlier for that path are dropped.
    found->second = Item;
  } else if (items.size() < kMaxNetPcBackupPathCount) {
    items.emplace(Item.FullPath, Item);
  }
}

void TNetPcBackupPathCopyOwnerAddInfo::Change(TNetPcInfo& pc) {
  if (!MyComputerID::IsValidID(Owner.CopyOwner)) return;
  const auto item = pc.NetPcBackupPathHash.find(FullPath);
  // An owner for a path with no item is dropped, so the item's add command must run before its
  // owners' commands.
  if (item == pc.NetPcBackupPathHash.end()) return;
  auto& owners = item->second.NetPcBackupPathCopyOwnerHash;
  const auto found = owners.find(Owner.CopyOwner);
  if (found != owners.end()) {
    found->second = Owner;
  } else if (owners.size() < kMaxNetPcCopyOwnerCount) {
    owners.emplace(Owner.CopyOwner, Owner);
  }
}

void TNetPcChangeInfoList::UpdateNetPc(TMyNetPcInfo& registry) {
  // The children run in insertion order within this one handler call, and each child resolves its
  // own PcID.
  for (const auto& change : Changes) change->UpdateNetPc(registry);
}

void TNetPcXmlReadCompleted::UpdateNetPc(TMyNetPcInfo&) { IsNetPcXmlReadCompleted = true; }

}  // namespace hw
