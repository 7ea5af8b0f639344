#include "net/cycle/public_address.h"

#include "core/process/process_flags.h"
#include "core/settings/settings_singletons.h"
#include "core/util/net_identity.h"
#include "net/identity/pc_info.h"
#include "net/upnp/port_mapping.h"
#include "net/web/http_client.h"
#include "net/web/web_service_url.h"

namespace hw {

namespace {

constexpr std::chrono::milliseconds kRouterSearchWait{3000};

// The router's external address when it maps ports (possibly empty); none
// when it does not, and the web page is to be asked instead.
std::optional<std::string> AskRouter() {
  if (PortMapping == nullptr) return std::nullopt;
  // The router search started with the program may still be running at the first cycle.
  PortMapping->WaitDiscovery(kRouterSearchWait);
  if (!PortMapping->IsPortMapable()) return std::nullopt;
  return PortMapping->getInternetIp();
}

std::optional<std::string> AskWebService() {
  if (PcSettingInfo == nullptr) return std::nullopt;
  const std::optional<std::string> base = WebServiceUrl::Base(PcSettingInfo->get().WebServiceUrl);
  if (!base) return std::nullopt;
  MyHttp::THttpLimits limits;
  limits.connect = std::chrono::milliseconds(5000);
  limits.stall = std::chrono::milliseconds(5000);
  limits.total = std::chrono::milliseconds(10000);
  limits.cancel = &IsSocketStop;
  const std::optional<std::string> page = MyHttp::Get(WebServiceUrl::PublicIpUrl(*base), limits);
  if (!page) return std::nullopt;
  return ReadPublicIpPage(*page);
}

}  // namespace

std::optional<std::string> ReadPublicIpPage(std::string_view page) {
  std::string_view line = page.substr(0, page.find_first_of("\r\n"));
  const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  std::string ip(line);
  if (!MyParseHost::IsIpStr(ip)) return std::nullopt;
  return ip;
}

void FindInternetSocket() {
  PcInfo->SetInternetInfo("", "");
  const TPcInfoValues self = PcInfo->get();
  std::string ip;
  std::string port;
  // With a router that maps ports its answer stands, even an empty one.
  if (const std::optional<std::string> router_ip = AskRouter()) {
    if (MyParseHost::IsIpStr(*router_ip)) {
      ip = *router_ip;
      port = MyUpnpUtil::getUpnpPort(self.LanIp);
    }
  } else if (const std::optional<std::string> page_ip = AskWebService()) {
    ip = *page_ip;
    port = self.LanPort;
  }
  const bool found = !ip.empty() && !port.empty();
  PcInfo->SetInternetInfo(found ? ip : "", found ? port : "");
  PcInfo->SetIsConnInternet(found);
}

}  // namespace hw
