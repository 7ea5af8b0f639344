#include "net/upnp/port_mapping.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>

#include <string_view>

#include "core/settings/settings_singletons.h"
#include "core/util/net_identity.h"
#include "core/util/number_text.h"

namespace hw {

namespace {

constexpr int kMaxDiscoverAttempts = 20;
constexpr auto kAttemptPause = std::chrono::milliseconds(50);
constexpr unsigned char kSearchTtl = 2;
constexpr const char* kProtocol = "TCP";
// A lease of 0 asks for a mapping without expiry; it is renewed by the cycle anyway.
constexpr const char* kLeaseDuration = "0";
// The router's fault codes for an action it does not offer.
constexpr int kInvalidAction = 401;
constexpr int kOptionalActionNotImplemented = 602;

// Frees what miniupnpc allocated for one discovery attempt, whatever its outcome.
struct IgdLookup {
  UPNPUrls urls{};
  IGDdatas data{};
  char lan_address[64]{};
  IgdLookup() = default;
  IgdLookup(const IgdLookup&) = delete;
  IgdLookup& operator=(const IgdLookup&) = delete;
  ~IgdLookup() { FreeUPNPUrls(&urls); }
};

struct DeviceList {
  UPNPDev* devices = nullptr;
  DeviceList() = default;
  DeviceList(const DeviceList&) = delete;
  DeviceList& operator=(const DeviceList&) = delete;
  ~DeviceList() {
    if (devices != nullptr) freeUPNPDevlist(devices);
  }
};

// Whether the answer of UPNP_GetValidIGD names a gateway that forwards ports.
bool IsConnectedGateway(int found) {
#if MINIUPNPC_API_VERSION >= 18
  // 2: connected, but its own WAN address is private (a router behind another).
  return found == 1 || found == 2;
#else
  return found == 1;
#endif
}

int GetValidIgd(UPNPDev* devices, IgdLookup& igd) {
#if MINIUPNPC_API_VERSION >= 18
  return UPNP_GetValidIGD(devices, &igd.urls, &igd.data, igd.lan_address, sizeof igd.lan_address, nullptr, 0);
#else
  return UPNP_GetValidIGD(devices, &igd.urls, &igd.data, igd.lan_address, sizeof igd.lan_address);
#endif
}

bool StartsWithHttp(const char* url) {
  return url != nullptr && std::string_view(url).starts_with("http://") && std::string_view(url).size() > 7;
}

// A port text as the router gets it: the number in plain decimal.
std::string PortNumberText(const std::string& port) { return std::to_string(*ParseInt(port)); }

}  // namespace

TPortMapping::TPortMapping() = default;

TPortMapping::TPortMapping(bool enabled, TPortMappingOptions options) : options_(std::move(options)) {
  std::call_once(start_once_, [&] { Start(enabled); });
}

void TPortMapping::EnsureStarted() const {
  std::call_once(start_once_, [this] { Start(PcSettingInfo != nullptr && PcSettingInfo->get().IsUpnp); });
}

void TPortMapping::Start(bool enabled) const {
  if (!enabled) return;
  {
    std::lock_guard lock(lock_);
    discovering_ = true;
  }
  // Searching takes seconds; nobody waits for it, callers see "not mapable" meanwhile.
  discovery_ = std::thread([this] {
    Discover();
    Finish();
  });
}

TPortMapping::~TPortMapping() {
  stop_ = true;
  if (discovery_.joinable()) discovery_.join();
}

void TPortMapping::Finish() const {
  {
    std::lock_guard lock(lock_);
    discovering_ = false;
  }
  finished_.notify_all();
}

void TPortMapping::Discover() const {
  const TPortMappingOptions& options = options_;
  const bool from_url = !options.DescriptionUrl.empty();
  for (int attempt = 0; attempt < kMaxDiscoverAttempts && !stop_; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kAttemptPause);
    IgdLookup igd;
    bool answered = false;
    bool gateway = false;
    if (from_url) {
      answered = UPNP_GetIGDFromUrl(options.DescriptionUrl.c_str(), &igd.urls, &igd.data, igd.lan_address,
                                    sizeof igd.lan_address) == 1;
      gateway = answered;
    } else {
      DeviceList list;
      int error = 0;
      list.devices = upnpDiscover(options.SearchWaitMs, nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, kSearchTtl, &error);
      answered = list.devices != nullptr;
      if (answered) gateway = IsConnectedGateway(GetValidIgd(list.devices, igd));
    }
    // A device without a WAN connection service leaves these empty.
    gateway = gateway && StartsWithHttp(igd.urls.controlURL) && igd.data.first.servicetype[0] != '\0';

    std::lock_guard lock(lock_);
    has_divice_ = answered;
    if (gateway) {
      gateway_ = Gateway{igd.urls.controlURL, igd.data.first.servicetype};
      is_port_mapable_ = true;
      return;
    }
    // Nothing answered: the LAN has no UPnP device, and asking again will not change that.
    if (!answered || from_url) return;
  }
}

bool TPortMapping::IsPortMapable() const {
  EnsureStarted();
  std::lock_guard lock(lock_);
  return is_port_mapable_;
}

bool TPortMapping::HasDivice() const {
  EnsureStarted();
  std::lock_guard lock(lock_);
  return has_divice_;
}

bool TPortMapping::WaitDiscovery(std::chrono::milliseconds timeout) const {
  EnsureStarted();
  std::unique_lock lock(lock_);
  return finished_.wait_for(lock, timeout, [this] { return !discovering_; });
}

bool TPortMapping::CopyGateway(Gateway& gateway) const {
  EnsureStarted();
  std::lock_guard lock(lock_);
  if (!is_port_mapable_) return false;
  gateway = gateway_;
  return true;
}

bool TPortMapping::AddMapping(const std::string& LocalIp, const std::string& LocalPort,
                              const std::string& InternetPort) {
  Gateway gateway;
  if (!CopyGateway(gateway)) return false;
  if (!MyParseHost::IsIpStr(LocalIp) || !MyParseHost::IsPortStr(LocalPort) ||
      !MyParseHost::IsPortStr(InternetPort)) {
    return false;
  }
  const std::string description = "Hoardwell (" + LocalIp + ":" + LocalPort + ") " + InternetPort + " TCP";
  const std::string external = PortNumberText(InternetPort);
  const std::string internal = PortNumberText(LocalPort);
  if (UPNP_AddPortMapping(gateway.ControlUrl.c_str(), gateway.ServiceType.c_str(), external.c_str(),
                          internal.c_str(), LocalIp.c_str(), description.c_str(), kProtocol, nullptr,
                          kLeaseDuration) != UPNPCOMMAND_SUCCESS) {
    return false;
  }
  return IsMappedTo(gateway, external, LocalIp, internal);
}

// miniupnpc takes any reply without a fault code for success, an empty error
// page included, so the router's table is asked what the port leads to now.
bool TPortMapping::IsMappedTo(const Gateway& gateway, const std::string& external, const std::string& ip,
                              const std::string& port) {
  // miniupnpc writes at most 16, 6, 80, 4 and 16 bytes into these.
  char client[64]{}, client_port[16]{}, description[128]{}, enabled[16]{}, lease[32]{};
  const int answer = UPNP_GetSpecificPortMappingEntry(gateway.ControlUrl.c_str(), gateway.ServiceType.c_str(),
                                                      external.c_str(), kProtocol, nullptr, client, client_port,
                                                      description, enabled, lease);
  // A router that cannot list its table has only its word to go by.
  if (answer == kInvalidAction || answer == kOptionalActionNotImplemented) return true;
  return answer == UPNPCOMMAND_SUCCESS && ip == client && port == client_port;
}

bool TPortMapping::RemoveMapping(const std::string& InternetPort) {
  Gateway gateway;
  if (!CopyGateway(gateway) || !MyParseHost::IsPortStr(InternetPort)) return false;
  const std::string external = PortNumberText(InternetPort);
  return UPNP_DeletePortMapping(gateway.ControlUrl.c_str(), gateway.ServiceType.c_str(), external.c_str(),
                                kProtocol, nullptr) == UPNPCOMMAND_SUCCESS;
}

std::string TPortMapping::getInternetIp() {
  Gateway gateway;
  if (!CopyGateway(gateway)) return {};
  // miniupnpc writes at most 16 bytes here.
  char address[64]{};
  if (UPNP_GetExternalIPAddress(gateway.ControlUrl.c_str(), gateway.ServiceType.c_str(), address) !=
      UPNPCOMMAND_SUCCESS) {
    return {};
  }
  std::string answer(address);
  answer.erase(0, answer.find_first_not_of(" \t\r\n"));
  answer.erase(answer.find_last_not_of(" \t\r\n") + 1);
  // A router without a WAN connection answers 0.0.0.0: that is no public address.
  if (!MyParseHost::IsIpStr(answer) || answer == "0.0.0.0") return {};
  return answer;
}

}  // namespace hw
