/*
 * Runs TCyclePortMapping against a fake router and checks which network modes map the listening
 * port for the life of one cycle object. The fixture points the PcInfo, NetworkModeInfo and
 * PortMapping globals at its own members. Its destructor clears them, so no later test keeps
 * pointers into a freed fixture.
 */
#include "net/cycle/cycle_port_mapping.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "core/settings/network_mode.h"
#include "net/identity/pc_info.h"
#include "net/upnp/fake_router.h"
#include "net/upnp/port_mapping.h"

namespace hw {
namespace {

using test::FakeRouter;
using ::testing::IsEmpty;

class CyclePortMappingTest : public ::testing::Test {
 protected:
  CyclePortMappingTest() {
    pc_info_.SetLanInfo("192.168.1.23", "9595");
    PcInfo = &pc_info_;
    NetworkModeInfo = &mode_;
    // Port mapping is enabled and aimed at the fake router's description URL.
    mapping_.emplace(true, TPortMappingOptions{router_.DescriptionUrl()});
    PortMapping = &*mapping_;
  }
  ~CyclePortMappingTest() override {
    PortMapping = nullptr;
    NetworkModeInfo = nullptr;
    PcInfo = nullptr;
  }

  FakeRouter router_;
  TPcInfo pc_info_;
  TNetworkModeHolder mode_;
  std::optional<TPortMapping> mapping_;
};

TEST_F(CyclePortMappingTest, ModesBeyondTheLanMapTheListeningPortForTheCycle) {
  const TNetworkModeInfo modes[] = {TAdvanceNetworkMode{"203.0.113.9", "9595"}, TStandardNetworkMode{"acct", "pw"}};
  std::size_t cycles = 0;
  for (const TNetworkModeInfo& mode : modes) {
    mode_.set(mode);
    {
      TCyclePortMapping cycle;
      EXPECT_TRUE(cycle.IsMapping()) << getNetworkMode(mode);
      // WaitForRequests counts across both loop passes, so the expected total grows by one each
      // cycle.
      ASSERT_TRUE(router_.WaitForRequests("AddPortMapping", ++cycles));
      // The external port 15173 points at the LAN address and port set in the constructor.
      EXPECT_EQ(router_.Mappings().at("15173"), "192.168.1.23:9595");
    }
    EXPECT_THAT(router_.Mappings(), IsEmpty()) << "removed when the cycle ends";
  }
}

TEST_F(CyclePortMappingTest, LanModeMapsNothing) {
  mode_.set(TLanNetworkMode{});
  {
    TCyclePortMapping cycle;
    EXPECT_FALSE(cycle.IsMapping());
  }
  EXPECT_THAT(router_.Requests("AddPortMapping"), IsEmpty());
}

TEST_F(CyclePortMappingTest, NoMappingWithoutARouter) {
  mode_.set(TAdvanceNetworkMode{"203.0.113.9", "9595"});
  // Emplacing rebuilds the mapping in the same optional storage, so PortMapping still points at
  // it, now with no router.
  mapping_.emplace(false);
  {
    TCyclePortMapping cycle;
    EXPECT_FALSE(cycle.IsMapping());
  }
  // Having no PortMapping object at all must also leave the cycle idle.
  PortMapping = nullptr;
  {
    TCyclePortMapping cycle;
    EXPECT_FALSE(cycle.IsMapping());
  }
  EXPECT_THAT(router_.Requests("AddPortMapping"), IsEmpty());
}

}  // namespace
}  // namespace hw
