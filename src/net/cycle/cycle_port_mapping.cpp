#include "net/cycle/cycle_port_mapping.h"

#include <variant>

#include "core/settings/network_mode.h"
#include "net/identity/pc_info.h"
#include "net/upnp/port_mapping.h"
#include "net/upnp/port_mapping_thread.h"

namespace hw {

namespace {

// Only computers outside the LAN need the router to forward the port.
bool ModeNeedsMapping() {
  return NetworkModeInfo != nullptr && !std::holds_alternative<TLanNetworkMode>(NetworkModeInfo->get());
}

}  // namespace

TCyclePortMapping::TCyclePortMapping() {
  // The thread itself waits for a router search that is still running.
  if (PortMapping == nullptr || PcInfo == nullptr || !ModeNeedsMapping()) return;
  if (PortMapping->WaitDiscovery(std::chrono::milliseconds(0)) && !PortMapping->IsPortMapable()) return;
  const TPcInfoValues self = PcInfo->get();
  PortMappingThread = std::make_unique<TPortMappingThread>(*PortMapping, self.LanIp, self.LanPort);
}

TCyclePortMapping::~TCyclePortMapping() = default;

}  // namespace hw
