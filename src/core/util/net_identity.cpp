/*
 * Gathers this computer's network identity from the platform layer and checks address and port
 * texts. Address and port numbers go through SmallNumber, which caps the digit count before
 * ParseInt. MyUpnpUtil reuses it on the fourth address number. The host name is cut on a UTF-8
 * character boundary, and the address list is ordered by OrderForLan.
 */
#include "core/util/net_identity.h"

#include <algorithm>
#include <optional>

#include "core/util/number_text.h"
#include "core/util/split_text.h"
#include "platform/network_info.h"
#include "platform/resolve.h"

namespace hw {
namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::int64_t> SmallNumber(std::string_view text) {
  // At most 5 digits: enough for a port and keeps ParseInt from huge inputs.
  if (!AllDigits(text) || text.size() > 5) return std::nullopt;
  return ParseInt(text);
}

}  // namespace

namespace MyIpList {

std::vector<std::string> get() {
  return OrderForLan(platform::ListIPv4Addresses());
}

std::vector<std::string> OrderForLan(std::vector<std::string> addresses) {
  std::sort(addresses.begin(), addresses.end());
  // unique drops only adjacent repeats, and the sort before it makes that enough. stable_partition
  // then keeps the sorted order within both groups.
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  std::stable_partition(addresses.begin(), addresses.end(),
                        [](const std::string& address) { return address.starts_with("192.168."); });
  return addresses;
}

}  // namespace MyIpList

namespace MyParseHost {

bool IsIpStr(const std::string& s) {
  // Exactly three dots means exactly four pieces. Empty pieces, as in "1..2.3", fail AllDigits
  // inside SmallNumber.
  if (std::count(s.begin(), s.end(), '.') != 3) return false;
  std::size_t start = 0;
  for (int part = 0; part < 4; ++part) {
    const auto end = s.find('.', start);
    const std::string_view piece =
        std::string_view(s).substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::optional<std::int64_t> value = SmallNumber(piece);
    if (!value || *value > 255) return false;
    start = end + 1;
  }
  return true;
}

bool IsPortStr(const std::string& s) {
  const std::optional<std::int64_t> value = SmallNumber(s);
  return value && *value >= 1 && *value <= 65535;
}

void getIpStr(std::string& domain, std::string& ip) {
  if (IsIpStr(domain)) {
    ip = std::move(domain);
    // A moved-from string has an unspecified value, so domain is cleared explicitly.
    domain.clear();
  } else {
    ip.clear();
  }
}

bool HostToIP(const std::string& name, std::string& ip) {
  const std::optional<std::string> address = platform::ResolveIPv4(name);
  if (!address) return false;
  ip = *address;
  return true;
}

bool CheckIpLan(const std::string& ip1, const std::string& ip2) {
  // Texts without a first number are no address, so they share no LAN.
  const std::string first1 = ip1.substr(0, ip1.find('.'));
  const std::string first2 = ip2.substr(0, ip2.find('.'));
  return ip1.find('.') != std::string::npos && ip2.find('.') != std::string::npos && !first1.empty() &&
         first1 == first2;
}

}  // namespace MyParseHost

namespace MyUpnpUtil {

std::string getUpnpPort(const std::string& lan_ip) {
  const std::vector<std::string> parts = MySplitStr::getList(lan_ip, ".");
  // getList drops empty pieces, so "1..2.3.4" still gives four parts. Pieces after the fourth are
  // ignored.
  if (parts.size() < 4) return {};
  const std::optional<std::int64_t> fourth = SmallNumber(parts[3]);
  if (!fourth || *fourth > 255) return {};
  return std::to_string(15150 + *fourth);
}

}  // namespace MyUpnpUtil

namespace MyMacAddress {

std::string getFirstStr() {
  return platform::FirstAdapterMac();
}

}  // namespace MyMacAddress

namespace MyComputerName {

std::string get() {
  constexpr std::size_t kMaxLength = 255;
  std::string name = platform::HostName();
  if (name.size() <= kMaxLength) return name;
  std::size_t cut = kMaxLength;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  name.resize(cut);
  return name;
}

}  // namespace MyComputerName

}  // namespace hw
