/*
 * Builds the transfer rules from the program's global registry, cloud, backup and identity
 * objects. Each rule answers no, nullopt or an empty string when its object is missing. A peer
 * address needs the peer online with both an IP and a port. A connection matches a peer if its IP
 * equals the registered one or the registered address resolves to it. Reading another owner's
 * copies is always refused, and CloudSpace is left unset.
 */
#include "transfer/engine/transfer_access_rules.h"

#include "cloud/my_cloud_file_info.h"
#include "net/identity/pc_info.h"
#include "net/registry/my_net_pc_info.h"
#include "platform/resolve.h"
#include "transfer/upload/backup_item_reads.h"

namespace hw {

TTransferAccessRules MakeDefaultAccessRules() {
  TTransferAccessRules rules;
  rules.PeerAddress = [](const std::string& pc_id) -> std::optional<TNetPcAddress> {
    if (MyNetPcInfo == nullptr || !MyNetPcInfo->ReadPcOnline(pc_id)) return std::nullopt;
    auto address = MyNetPcInfo->ReadPcSocket(pc_id);
    if (!address || address->Ip.empty() || address->Port.empty()) return std::nullopt;
    return address;
  };
  rules.IsPeerAddress = [](const std::string& pc_id, const std::string& peer_ip) {
    if (MyNetPcInfo == nullptr || peer_ip.empty()) return false;
    const auto address = MyNetPcInfo->ReadPcSocket(pc_id);
    if (!address || address->Ip.empty()) return false;
    if (address->Ip == peer_ip) return true;
    // Instances on one machine connect from the loopback address they listen
    // on, so even there the address names the computer.
    const auto resolved = platform::ResolveIPv4(address->Ip);
    return resolved && *resolved == peer_ip;
  };
  rules.CloudPath = [] { return MyCloudFileInfo != nullptr ? MyCloudFileInfo->ReadBackupCloudPath() : std::string(); };
  rules.IsSourceFile = [](const std::string& path) { return BackupItemReads::IsBackupFile(path); };
  rules.OtherOwnerCopyAccess = [](const TTransferDownBackupReqMsg&) { return false; };
  rules.OwnPcID = [] { return PcInfo != nullptr ? PcInfo->PcID() : std::string(); };
  rules.BackupSource = MakeDefaultBackupSourceReads();
  return rules;
}

}  // namespace hw
