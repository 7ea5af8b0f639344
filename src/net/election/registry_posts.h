// What the election exchanges tell the peer registry: each call posts the
// registry's change command (and its state-file command where the record is
// kept). Thread-safe: posting only.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace hw::ElectionRegistry {

void PeerAdded(const std::string& pc_id, const std::string& pc_name);
void PeerAddress(const std::string& pc_id, const std::string& ip, const std::string& port);
void PeerActivated(const std::string& pc_id);
// This computer reached the peer.
void PeerReached(const std::string& pc_id);
// The peer reached this computer.
void PeerBeReached(const std::string& pc_id);
void PeerSort(const std::string& pc_id, int ran_num, double start_time);
void PeerIsServer(const std::string& pc_id);
// The peer's last known address (ip, port), read under the registry's lock.
std::optional<std::pair<std::string, std::string>> ReadPcSocket(const std::string& pc_id);

}  // namespace hw::ElectionRegistry
