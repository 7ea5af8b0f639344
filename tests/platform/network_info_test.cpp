/*
 * Checks the shape of what the network helpers report: listed IPv4 addresses are dotted,
 * non-loopback texts, a reported MAC is twelve uppercase hex digits, and the host name is set.
 */
#include "platform/network_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace hw::platform {
namespace {

TEST(NetworkInfo, AddressesAreUsableTexts) {
  for (const auto& address : ListIPv4Addresses()) {
    EXPECT_NE(address.rfind("127.", 0), 0u) << address;
    EXPECT_NE(address, "0.0.0.0");
    EXPECT_EQ(std::count(address.begin(), address.end(), '.'), 3) << address;
  }
  const std::string mac = FirstAdapterMac();
  // An empty MAC passes, so the format checks apply only when an adapter address was found.
  if (!mac.empty()) {
    ASSERT_EQ(mac.size(), 12u);
    for (const char c : mac) EXPECT_TRUE(std::isdigit(c) || (c >= 'A' && c <= 'F')) << mac;
    EXPECT_NE(mac, "000000000000");
  }
  EXPECT_FALSE(HostName().empty());
}

}  // namespace
}  // namespace hw::platform
