/*
 * Covers the network helpers: ordering of local address lists, validation of IPv4 and port texts,
 * host-to-address handling, LAN comparison, the UPnP port derived from an address, and the shape
 * of the machine name and adapter address. The pure text functions are checked against fixed
 * tables. MyIpList::get, MyComputerName::get and MyMacAddress::getFirstStr read the live machine,
 * so only the form of their results is asserted.
 */
#include "core/util/net_identity.h"

#include <gtest/gtest.h>

namespace hw {
namespace {

TEST(IpList, SortedAsTextWithHomeNetworkFirst) {
  using List = std::vector<std::string>;
  EXPECT_EQ(MyIpList::OrderForLan({"10.0.0.2", "192.168.1.20", "172.16.0.1", "192.168.1.3", "10.0.0.2"}),
            (List{"192.168.1.20", "192.168.1.3", "10.0.0.2", "172.16.0.1"}));
  EXPECT_EQ(MyIpList::OrderForLan({}), List{});
}

TEST(IpList, OwnAddressesAreNeverLoopback) {
  for (const std::string& address : MyIpList::get()) {
    EXPECT_TRUE(MyParseHost::IsIpStr(address)) << address;
    EXPECT_FALSE(address.starts_with("127.")) << address;
  }
}

TEST(ParseHost, AddressAndPortTexts) {
  for (const char* good : {"0.0.0.0", "192.168.1.1", "255.255.255.255", "010.1.1.1"}) {
    EXPECT_TRUE(MyParseHost::IsIpStr(good)) << good;
  }
  // Each part must be a bare decimal from 0 to 255. Signs, spaces, empty parts, a wrong part count
  // and overlong digit runs are rejected, while a leading zero, as in 010, is accepted.
  for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1..2.3", "1.2.3.", "a.b.c.d", "-1.2.3.4", "+1.2.3.4",
                          " 1.2.3.4", "1.2.3.4 ", "99999999999999999999.1.1.1"}) {
    EXPECT_FALSE(MyParseHost::IsIpStr(bad)) << bad;
  }
  for (const char* good : {"1", "9595", "65535"}) EXPECT_TRUE(MyParseHost::IsPortStr(good)) << good;
  // Ports are plain decimal texts from 1 to 65535, with no sign and no inner spaces.
  for (const char* bad : {"", "0", "65536", "-1", "+80", "80a", "8 0", "123456"}) {
    EXPECT_FALSE(MyParseHost::IsPortStr(bad)) << bad;
  }
}

// An address text is moved out of domain into ip. A host name leaves domain untouched and clears
// ip.
TEST(ParseHost, GetIpStrMovesAnAddressOut) {
  std::string domain = "10.1.2.3";
  std::string ip = "old";
  MyParseHost::getIpStr(domain, ip);
  EXPECT_EQ(ip, "10.1.2.3");
  EXPECT_EQ(domain, "");

  domain = "example.invalid";
  MyParseHost::getIpStr(domain, ip);
  EXPECT_EQ(ip, "");
  EXPECT_EQ(domain, "example.invalid");
}

TEST(ParseHost, HostToIpTakesAddressTextsWithoutALookup) {
  std::string ip;
  // An address text is copied straight into ip. An empty host fails and leaves ip as it was.
  EXPECT_TRUE(MyParseHost::HostToIP("127.0.0.7", ip));
  EXPECT_EQ(ip, "127.0.0.7");
  ip = "unchanged";
  EXPECT_FALSE(MyParseHost::HostToIP("", ip));
  EXPECT_EQ(ip, "unchanged");
}

TEST(ParseHost, SameLanComparesTheFirstNumberOnly) {
  EXPECT_TRUE(MyParseHost::CheckIpLan("192.168.1.5", "192.10.0.1"));
  EXPECT_FALSE(MyParseHost::CheckIpLan("10.0.0.1", "192.168.0.1"));
  EXPECT_FALSE(MyParseHost::CheckIpLan("1.2.3.4", "12.2.3.4"));
  // Texts that are no address share no LAN, not even with each other.
  EXPECT_FALSE(MyParseHost::CheckIpLan("", ""));
  EXPECT_FALSE(MyParseHost::CheckIpLan("host", "host"));
}

// The port is 15150 plus the last number, so 23 gives 15173. Malformed texts, and a last number
// that would push the port past the valid range, give an empty string.
TEST(UpnpPort, FourthNumberPlus15150) {
  EXPECT_EQ(MyUpnpUtil::getUpnpPort("192.168.1.23"), "15173");
  EXPECT_EQ(MyUpnpUtil::getUpnpPort("10.0.0.254"), "15404");
  EXPECT_EQ(MyUpnpUtil::getUpnpPort("10.0.0.0"), "15150");
  EXPECT_EQ(MyUpnpUtil::getUpnpPort("10.0.0"), "");
  EXPECT_EQ(MyUpnpUtil::getUpnpPort(""), "");
  EXPECT_EQ(MyUpnpUtil::getUpnpPort("10.0.0.x"), "");
  EXPECT_EQ(MyUpnpUtil::getUpnpPort("10.0.0.99999"), "");  // would leave the port range
}

TEST(ComputerIdentity, NameAndAdapterAddressHaveTheirShape) {
  const std::string name = MyComputerName::get();
  EXPECT_FALSE(name.empty());
  EXPECT_LE(name.size(), 255u);
  const std::string mac = MyMacAddress::getFirstStr();
  // The adapter address may be absent. When present, it is twelve upper-case hex digits with no
  // separators.
  if (!mac.empty()) {
    EXPECT_EQ(mac.size(), 12u);
    EXPECT_EQ(mac.find_first_not_of("0123456789ABCDEF"), std::string::npos) << mac;
  }
}

}  // namespace
}  // namespace hw
