/*
 * Checks TPortMappingThread against a FakeRouter. The thread adds a mapping as it starts, repeats
 * the add on a renewal period, and, when destroyed, deletes only a mapping the router accepted.
 * kFastRenewal makes a renewal arrive within milliseconds, so a second AddPortMapping shows the
 * loop is running.
 */
#include "net/upnp/port_mapping_thread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "net/upnp/fake_router.h"

namespace hw {
namespace {

using test::FakeRouter;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr auto kFastRenewal = std::chrono::milliseconds(20);

TEST(PortMappingThreadTest, MapsAtOnceRenewsAndRemovesAtTheEnd) {
  FakeRouter router;
  TPortMapping mapping(true, TPortMappingOptions{router.DescriptionUrl()});
  {
    TPortMappingThread thread(mapping, "10.0.0.200", "9595", kFastRenewal);
    // The external port is known right after construction.
    EXPECT_EQ(thread.InternetPort(), "15350");
    // Two adds mean the one at start and at least one renewal; nothing is deleted while the thread
    // lives.
    ASSERT_TRUE(router.WaitForRequests("AddPortMapping", 2));
    EXPECT_THAT(router.Requests("DeletePortMapping"), IsEmpty());
  }
  const auto adds = router.Requests("AddPortMapping");
  EXPECT_THAT(adds[0].Body, HasSubstr("<NewExternalPort>15350</NewExternalPort>"));
  EXPECT_THAT(adds[0].Body, HasSubstr("<NewInternalClient>10.0.0.200</NewInternalClient>"));
  // Destruction sends one delete and empties the router's table.
  EXPECT_EQ(router.Requests("DeletePortMapping").size(), 1u);
  EXPECT_THAT(router.Mappings(), IsEmpty());
}

TEST(PortMappingThreadTest, RefusedMappingIsNotRemovedSinceItMayBeAnotherDevices) {
  FakeRouter router;
  router.SetMapping("15173", "192.168.1.99:80");
  TPortMapping mapping(true, TPortMappingOptions{router.DescriptionUrl()});
  {
    TPortMappingThread thread(mapping, "192.168.1.23", "9595", kFastRenewal);
    ASSERT_TRUE(router.WaitForRequests("AddPortMapping", 2));
    // The router already maps 15173 elsewhere and refuses every add, so nothing is counted as
    // accepted.
    EXPECT_EQ(thread.AcceptedCount(), 0);
  }
  // No delete follows, so the other device's mapping is untouched.
  EXPECT_THAT(router.Requests("DeletePortMapping"), IsEmpty());
  EXPECT_EQ(router.Mappings().at("15173"), "192.168.1.99:80");
}

TEST(PortMappingThreadTest, NothingIsMappedWithoutRouterOrExternalPort) {
  FakeRouter router;
  {
    TPortMapping switched_off(false, TPortMappingOptions{router.DescriptionUrl()});
    // With mapping switched off, the thread sends nothing.
    TPortMappingThread thread(switched_off, "192.168.1.23", "9595");
  }
  {
    TPortMapping mapping(true, TPortMappingOptions{router.DescriptionUrl()});
    // An address with three parts gives no external port, so nothing is added or deleted.
    TPortMappingThread thread(mapping, "192.168.1", "9595");
    EXPECT_EQ(thread.InternetPort(), "");
  }
  EXPECT_THAT(router.Requests("AddPortMapping"), IsEmpty());
  EXPECT_THAT(router.Requests("DeletePortMapping"), IsEmpty());
}

TEST(PortMappingThreadTest, StoppingWhileTheRenewalWaitsEndsPromptly) {
  FakeRouter router;
  TPortMapping mapping(true, TPortMappingOptions{router.DescriptionUrl()});
  std::optional<TPortMappingThread> thread;
  thread.emplace(mapping, "192.168.1.23", "9595");  // renews only every 10 minutes
  ASSERT_TRUE(router.WaitForRequests("AddPortMapping", 1));
  thread.reset();  // would hang the test binary if the wait ignored the stop
  // The first add was accepted, so stopping still deletes it once.
  EXPECT_EQ(router.Requests("DeletePortMapping").size(), 1u);
}

}  // namespace
}  // namespace hw
