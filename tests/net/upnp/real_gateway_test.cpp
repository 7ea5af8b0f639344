// The port mapping against a real gateway daemon (miniupnpd) in network
// namespaces made here: a "router" namespace with the daemon on its LAN side
// and a "client" namespace where hw_upnp_probe searches and maps. The two are
// joined by one virtual cable; nothing reaches the machine's own network.
// Skipped where namespaces cannot be made (not root) or the daemon is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace hw {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

bool Sh(const std::string& command) { return std::system(command.c_str()) == 0; }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RealGatewayTest : public ::testing::Test {
 protected:
  // The router's public side: an address only these namespaces know, since
  // the daemon refuses to map behind a private or reserved one.
  static constexpr const char* kPublicIp = "1.2.3.4";
  static constexpr const char* kRouterIp = "10.77.0.1";
  static constexpr const char* kClientIp = "10.77.0.2";

  void SetUp() override {
    if (!Sh("[ \"$(id -u)\" = 0 ] && command -v ip >/dev/null && command -v nft >/dev/null && "
            "[ -x /usr/sbin/miniupnpd ]")) {
      GTEST_SKIP() << "needs root, ip, nft and miniupnpd (Debian package miniupnpd)";
    }
    const std::string tag = std::to_string(std::random_device()() % 1000000);
    router_ = "hwupr" + tag;
    client_ = "hwupc" + tag;
    lan_ = "hwl" + tag;
    wan_ = "hww" + tag;
    dir_ = fs::temp_directory_path() / ("hw-upnp-" + tag);
    fs::create_directories(dir_);
    if (!Sh("ip netns add " + router_)) GTEST_SKIP() << "network namespaces cannot be made here";
    made_router_ = true;
    ASSERT_TRUE(Sh("ip netns add " + client_));
    made_client_ = true;
    ASSERT_TRUE(BuildNetwork());
    ASSERT_TRUE(StartDaemon());
  }

  void TearDown() override {
    // Only the daemon started here, by its own process ID.
    if (fs::exists(dir_ / "pid")) Sh("kill $(cat " + (dir_ / "pid").string() + ") 2>/dev/null");
    if (made_client_) Sh("ip netns del " + client_);
    if (made_router_) Sh("ip netns del " + router_);
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  bool InRouter(const std::string& command) { return Sh("ip netns exec " + router_ + " " + command); }

  bool BuildNetwork() {
    const std::string r = "ip -n " + router_ + " ";
    const std::string c = "ip -n " + client_ + " ";
    return Sh("ip link add " + lan_ + "r netns " + router_ + " type veth peer name " + lan_ + "c netns " +
              client_) &&
           // The public side ends in the router itself: there is nothing behind it.
           Sh("ip link add " + wan_ + "r netns " + router_ + " type veth peer name " + wan_ + "x netns " +
              router_) &&
           Sh(r + "addr add " + kRouterIp + "/24 dev " + lan_ + "r") &&
           Sh(r + "addr add " + kPublicIp + "/24 dev " + wan_ + "r") &&
           Sh(r + "link set lo up") && Sh(r + "link set " + lan_ + "r up") && Sh(r + "link set " + wan_ + "r up") &&
           Sh(r + "link set " + wan_ + "x up") && Sh(c + "addr add " + kClientIp + "/24 dev " + lan_ + "c") &&
           Sh(c + "link set lo up") && Sh(c + "link set " + lan_ + "c up") &&
           // The search goes to the multicast address, which leaves by the default route.
           Sh(c + "route add default via " + kRouterIp);
  }

  bool StartDaemon() {
    std::ofstream(dir_ / "rules.nft") << "table inet hwupnp {\n"
                                         "  chain forward { type filter hook forward priority 0; policy accept; "
                                         "jump upnp_forward; }\n"
                                         "  chain upnp_forward { }\n"
                                         "  chain prerouting { type nat hook prerouting priority -100; "
                                         "policy accept; jump upnp_prerouting; }\n"
                                         "  chain postrouting { type nat hook postrouting priority 100; "
                                         "policy accept; jump upnp_postrouting; }\n"
                                         "  chain upnp_prerouting { }\n"
                                         "  chain upnp_postrouting { }\n"
                                         "}\n";
    std::ofstream(dir_ / "miniupnpd.conf")
        << "ext_ifname=" << wan_ << "r\nlistening_ip=" << lan_ << "r\nport=0\n"
        << "enable_natpmp=no\nenable_upnp=yes\nsecure_mode=no\nsystem_uptime=yes\n"
        << "uuid=3e0f9a1c-1b2d-4c3e-8f4a-5b6c7d8e9f00\n"
        << "upnp_table_name=hwupnp\nupnp_nat_table_name=hwupnp\nupnp_forward_chain=upnp_forward\n"
        << "upnp_nat_chain=upnp_prerouting\nupnp_nat_postrouting_chain=upnp_postrouting\n"
        << "lease_file=" << (dir_ / "leases").string() << "\n"
        << "allow 1024-65535 10.77.0.0/24 1024-65535\ndeny 0-65535 0.0.0.0/0 0-65535\n";
    if (!InRouter("nft -f " + (dir_ / "rules.nft").string())) return false;
    if (!Sh("ip netns exec " + router_ + " /usr/sbin/miniupnpd -d -f " + (dir_ / "miniupnpd.conf").string() +
            " -P " + (dir_ / "pid").string() + " >" + (dir_ / "daemon.log").string() + " 2>&1 &")) {
      return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ReadFile(dir_ / "daemon.log").find("HTTP listening") == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // Runs the probe in the client namespace; its output, or "exit N" when it failed.
  std::string Probe(const std::string& operations) {
    const fs::path out = dir_ / "probe.out";
    const int status = std::system(("ip netns exec " + client_ + " " HW_UPNP_PROBE " " + kClientIp + " " +
                                    operations + " >" + out.string() + " 2>&1")
                                       .c_str());
    const std::string text = ReadFile(out);
    return status == 0 ? text : "exit " + std::to_string(status) + ": " + text;
  }

  std::string RouterRules() {
    const fs::path out = dir_ / "rules.out";
    InRouter("nft list chain inet hwupnp upnp_prerouting >" + out.string() + " 2>&1");
    return ReadFile(out);
  }

  std::string router_, client_, lan_, wan_;
  fs::path dir_;
  bool made_router_ = false;
  bool made_client_ = false;
};

TEST_F(RealGatewayTest, MapsReadsAndRemovesThroughMiniupnpd) {
  const std::string added = Probe("ip add:10.77.0.2:9595:15152 add:10.77.0.2:80:15153");
  EXPECT_THAT(added, HasSubstr("mapable 1\n"));
  EXPECT_THAT(added, HasSubstr(std::string("ip ") + kPublicIp + "\n"));
  EXPECT_THAT(added, HasSubstr("add 15152 1\n"));
  // The router's rules allow no mapping to a port below 1024.
  EXPECT_THAT(added, HasSubstr("add 15153 0\n"));

  const std::string rules = RouterRules();
  EXPECT_THAT(rules, HasSubstr("dport 15152"));
  EXPECT_THAT(rules, HasSubstr("10.77.0.2:9595"));
  EXPECT_THAT(rules, Not(HasSubstr("dport 15153")));
  EXPECT_THAT(ReadFile(dir_ / "leases"), HasSubstr("Hoardwell (10.77.0.2:9595) 15152 TCP"));

  const std::string removed = Probe("remove:15152");
  EXPECT_THAT(removed, HasSubstr("remove 15152 1\n"));
  EXPECT_THAT(RouterRules(), Not(HasSubstr("dport 15152")));
}

}  // namespace
}  // namespace hw
