/*
 * Turns each election event into change commands queued on the peer registry and, where the record
 * is kept, on its state-file writer. Only ReadPcSocket reads, and it goes straight to the
 * registry.
 */
#include "net/election/registry_posts.h"

#include <memory>

#include "core/fronts/core_fronts.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/net_pc_change_infos.h"
#include "net/registry/net_pc_xml.h"

namespace hw::ElectionRegistry {

namespace {
// A queue that is not set up yet drops the command silently instead of failing.
template <class Command, class... Args>
void Post(Args&&... args) {
  if (MyNetPcInfo != nullptr) MyNetPcInfo->AddChange(std::make_unique<Command>(std::forward<Args>(args)...));
}
template <class Command, class... Args>
void PostXml(Args&&... args) {
  if (MyNetPcXmlWrite != nullptr) MyNetPcXmlWrite->AddChange(std::make_unique<Command>(std::forward<Args>(args)...));
}
}  // namespace

void PeerAdded(const std::string& pc_id, const std::string& pc_name) {
  Post<TNetPcAddInfo>(pc_id, pc_name);
  PostXml<TNetPcAddXml>(pc_id, pc_name);
}

void PeerAddress(const std::string& pc_id, const std::string& ip, const std::string& port) {
  Post<TNetPcSocketInfo>(pc_id, ip, port);
  PostXml<TNetPcSocketXml>(pc_id, ip, port);
}

// Activation, sort information and server status go only to the registry, not to the state file.
void PeerActivated(const std::string& pc_id) { Post<TNetPcActivateInfo>(pc_id); }

void PeerReached(const std::string& pc_id) {
  Post<TNetPcReachInfo>(pc_id);
  PostXml<TNetPcReachXml>(pc_id, true);
}

void PeerBeReached(const std::string& pc_id) {
  Post<TNetPcBeReachInfo>(pc_id);
  PostXml<TNetPcBeReachXml>(pc_id, true);
}

void PeerSort(const std::string& pc_id, int ran_num, double start_time) {
  Post<TNetPcSortInfo>(pc_id, ran_num, start_time);
}

void PeerIsServer(const std::string& pc_id) { Post<TNetPcServerInfo>(pc_id); }

// The registry's address record becomes a plain (ip, port) pair; an unknown PC or a missing
// registry gives nothing.
std::optional<std::pair<std::string, std::string>> ReadPcSocket(const std::string& pc_id) {
  if (MyNetPcInfo == nullptr) return std::nullopt;
  const auto address = MyNetPcInfo->ReadPcSocket(pc_id);
  if (!address) return std::nullopt;
  return std::make_pair(address->Ip, address->Port);
}

}  // namespace hw::ElectionRegistry
