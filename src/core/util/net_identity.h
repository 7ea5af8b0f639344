// This computer's network identity (addresses, name, adapter address) and
// checks of host and address texts. Thread-safe.
#pragma once

#include <string>
#include <vector>

namespace hw::MyIpList {

// This computer's IPv4 addresses (loopback left out), in the order of
// OrderForLan.
std::vector<std::string> get();

// Sorted as text without repeats, then every "192.168." address moved to the
// front, keeping their order: the home network is tried first.
std::vector<std::string> OrderForLan(std::vector<std::string> addresses);

}  // namespace hw::MyIpList

namespace hw::MyParseHost {

// Four dot-separated integers 0..255, digits and dots only.
bool IsIpStr(const std::string& s);

// An integer 1..65535.
bool IsPortStr(const std::string& s);

// If `domain` is an address text: moves it into `ip` and empties `domain`;
// otherwise empties `ip`.
void getIpStr(std::string& domain, std::string& ip);

// Resolves the host to its first IPv4 address; false if it cannot be resolved.
bool HostToIP(const std::string& name, std::string& ip);

// Same LAN when the first numbers of the two addresses are equal.
bool CheckIpLan(const std::string& ip1, const std::string& ip2);

}  // namespace hw::MyParseHost

namespace hw::MyUpnpUtil {

// External port asked of the router: 15150 plus the fourth number of the LAN
// address ("192.168.1.23" -> "15173"); empty when the address has no such number.
std::string getUpnpPort(const std::string& lan_ip);

}  // namespace hw::MyUpnpUtil

namespace hw::MyMacAddress {

// First adapter's physical address as 12 upper-case hex digits; empty if none.
std::string getFirstStr();

}  // namespace hw::MyMacAddress

namespace hw::MyComputerName {

// The host name, at most 255 bytes (cut on a character boundary).
std::string get();

}  // namespace hw::MyComputerName
