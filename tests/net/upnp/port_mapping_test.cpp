/*
 * Runs TPortMapping against a FakeRouter whose description URL is passed in TPortMappingOptions,
 * so no LAN search takes place. MappingOf builds a mapping that is switched on and waits for its
 * discovery; each test then checks both the method results and the requests the router recorded.
 * The cases cover a switch or setting that is off, and devices with and without the gateway
 * service. They also cover what happens to added and removed mappings in the router's table, the
 * refusal of malformed input before anything is sent, and the validation of the reported internet
 * address.
 */
#include "net/upnp/port_mapping.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/settings/settings_singletons.h"
#include "net/upnp/fake_router.h"

namespace hw {
namespace {

using test::FakeRouter;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// An upper bound for discovery, so a stuck search fails the test rather than hanging it.
constexpr auto kDiscoveryWait = std::chrono::seconds(10);

std::unique_ptr<TPortMapping> MappingOf(const FakeRouter& router) {
  // The first argument switches mapping on; EXPECT is used rather than ASSERT because the helper
  // returns a value.
  auto mapping = std::make_unique<TPortMapping>(true, TPortMappingOptions{router.DescriptionUrl()});
  EXPECT_TRUE(mapping->WaitDiscovery(kDiscoveryWait));
  return mapping;
}

TEST(PortMappingTest, SwitchedOffNeverAsksTheRouter) {
  FakeRouter router;
  TPortMapping mapping(false, TPortMappingOptions{router.DescriptionUrl()});
  // With mapping off there is nothing to discover, so even a zero wait reports done.
  EXPECT_TRUE(mapping.WaitDiscovery(std::chrono::milliseconds(0)));
  EXPECT_FALSE(mapping.IsPortMapable());
  EXPECT_FALSE(mapping.AddMapping("192.168.1.23", "9595", "15173"));
  EXPECT_FALSE(mapping.RemoveMapping("15173"));
  EXPECT_EQ(mapping.getInternetIp(), "");
  // Not even the description was fetched.
  EXPECT_THAT(router.Requests(), IsEmpty());
}

// Only the "off" cases: with the setting on, the object would search the real LAN.
TEST(PortMappingTest, SettingOffOrNotYetReadMeansNoSearch) {
  {
    // PcSettingInfo is not set yet here, and that counts as off.
    TPortMapping before_settings;
    EXPECT_TRUE(before_settings.WaitDiscovery(std::chrono::milliseconds(0)));
    EXPECT_FALSE(before_settings.IsPortMapable());
  }
  TPcSettingInfo settings;
  settings.update([](TPcSettingValues& values) { values.IsUpnp = false; });
  // A global pointer to a local object; it is reset at the end so later tests never see it
  // dangling.
  PcSettingInfo = &settings;
  TPortMapping mapping;
  EXPECT_TRUE(mapping.WaitDiscovery(std::chrono::milliseconds(0)));
  EXPECT_FALSE(mapping.HasDivice());
  EXPECT_EQ(mapping.getInternetIp(), "");
  // The setting is read at the first question, not again later.
  settings.update([](TPcSettingValues& values) { values.IsUpnp = true; });
  EXPECT_TRUE(mapping.WaitDiscovery(std::chrono::milliseconds(0)));
  EXPECT_FALSE(mapping.IsPortMapable());
  PcSettingInfo = nullptr;
}

TEST(PortMappingTest, FindsTheGatewayServiceInTheDescription) {
  FakeRouter router;
  const auto mapping = MappingOf(router);
  // The WANIPConnection:1 service sits three devices deep in the description and is still found.
  EXPECT_TRUE(mapping->IsPortMapable());
  EXPECT_TRUE(mapping->HasDivice());
}

TEST(PortMappingTest, DeviceWithoutGatewayServiceOrNoDeviceIsNotMapable) {
  {
    FakeRouter media_server(test::MediaServerDescription());
    const auto mapping = MappingOf(media_server);
    EXPECT_FALSE(mapping->IsPortMapable());
    EXPECT_FALSE(mapping->AddMapping("192.168.1.23", "9595", "15173"));
    // A device without the gateway service is never sent an add.
    EXPECT_THAT(media_server.Requests("AddPortMapping"), IsEmpty());
  }
  std::string nobody_url;
  {
    FakeRouter gone;
    nobody_url = gone.DescriptionUrl();
  }
  TPortMapping mapping(true, TPortMappingOptions{nobody_url});
  // Discovery still finishes within the wait, ending without a device rather than timing out.
  ASSERT_TRUE(mapping.WaitDiscovery(kDiscoveryWait));
  EXPECT_FALSE(mapping.IsPortMapable());
  EXPECT_FALSE(mapping.HasDivice());
  EXPECT_EQ(mapping.getInternetIp(), "");
}

TEST(PortMappingTest, AddMappingSendsTheForwardingAndReportsAcceptance) {
  FakeRouter router;
  const auto mapping = MappingOf(router);
  // The external port, client address, internal port and protocol all go into one request.
  ASSERT_TRUE(mapping->AddMapping("192.168.1.23", "9595", "15173"));

  const auto adds = router.Requests("AddPortMapping");
  ASSERT_EQ(adds.size(), 1u);
  const std::string& body = adds[0].Body;
  EXPECT_THAT(body, HasSubstr("<NewExternalPort>15173</NewExternalPort>"));
  EXPECT_THAT(body, HasSubstr("<NewProtocol>TCP</NewProtocol>"));
  EXPECT_THAT(body, HasSubstr("<NewInternalPort>9595</NewInternalPort>"));
  EXPECT_THAT(body, HasSubstr("<NewInternalClient>192.168.1.23</NewInternalClient>"));
  EXPECT_THAT(body, HasSubstr("<NewEnabled>1</NewEnabled>"));
  EXPECT_THAT(body, HasSubstr("<NewPortMappingDescription>Hoardwell (192.168.1.23:9595) 15173 TCP"
                              "</NewPortMappingDescription>"));
  // A lease of 0 asks the router to keep the mapping without expiry.
  EXPECT_THAT(body, HasSubstr("<NewLeaseDuration>0</NewLeaseDuration>"));
}

TEST(PortMappingTest, AddMappingIsAcceptedOnlyWhenTheRouterHoldsIt) {
  FakeRouter router;
  const auto mapping = MappingOf(router);
  ASSERT_TRUE(mapping->AddMapping("192.168.1.23", "9595", "15173"));
  // The router's own table holds the new entry, keyed by external port.
  EXPECT_EQ(router.Mappings().at("15173"), "192.168.1.23:9595");

  // The port leads to another device: refused, and that mapping stays.
  router.SetMapping("15174", "192.168.1.99:80");
  // Another device owns 15174, so the router answers 718 and AddMapping returns false.
  EXPECT_FALSE(mapping->AddMapping("192.168.1.24", "9595", "15174"));
  EXPECT_EQ(router.Mappings().at("15174"), "192.168.1.99:80");

  // Replies that are no acceptance, the bare error pages among them.
  const test::FakeRouterReply refusals[] = {
      test::SoapError(718, "ConflictInMappingEntry"),
      {500, ""},
      {503, "<html>busy</html>"},
  };
  for (const auto& refusal : refusals) {
    // A set reply overrides the table logic, so 15175 is never stored, whichever refusal comes
    // back.
    router.SetReply("AddPortMapping", refusal);
    EXPECT_FALSE(mapping->AddMapping("192.168.1.25", "9595", "15175")) << refusal.Status << refusal.Body;
  }
  EXPECT_EQ(router.Mappings().count("15175"), 0u);
}

TEST(PortMappingTest, RouterWithoutTableQueryIsTakenAtItsWord) {
  FakeRouter router;
  // When the entry query fails with 602, the successful add reply alone decides the result.
  router.SetReply("GetSpecificPortMappingEntry", test::SoapError(602, "OptionalActionNotImplemented"));
  const auto mapping = MappingOf(router);
  EXPECT_TRUE(mapping->AddMapping("192.168.1.23", "9595", "15173"));
}

TEST(PortMappingTest, RemoveMappingReportsWhetherTheRouterDroppedIt) {
  FakeRouter router;
  const auto mapping = MappingOf(router);
  // Removing a port that was never mapped is answered with 714 and returns false, but the request
  // is still sent, which is why two deletes are counted below.
  EXPECT_FALSE(mapping->RemoveMapping("15173"));
  ASSERT_TRUE(mapping->AddMapping("192.168.1.23", "9595", "15173"));
  EXPECT_TRUE(mapping->RemoveMapping("15173"));
  EXPECT_EQ(router.Mappings().count("15173"), 0u);
  const auto deletes = router.Requests("DeletePortMapping");
  ASSERT_EQ(deletes.size(), 2u);
  EXPECT_THAT(deletes[1].Body, HasSubstr("<NewExternalPort>15173</NewExternalPort>"));
  EXPECT_THAT(deletes[1].Body, HasSubstr("<NewProtocol>TCP</NewProtocol>"));
}

TEST(PortMappingTest, MalformedAddressOrPortSendsNothing) {
  FakeRouter router;
  const auto mapping = MappingOf(router);
  struct Case {
    const char* ip;
    const char* local_port;
    const char* internet_port;
  };
  // Each case breaks one input: a non-digit, empty, zero, over-65535 or negative port, an address
  // with too few parts, markup, or an empty address.
  const Case cases[] = {
      {"192.168.1.23", "95x5", "15173"},  {"192.168.1.23", "9595", ""},     {"192.168.1.23", "0", "15173"},
      {"192.168.1.23", "9595", "70000"},  {"192.168.1.", "9595", "15173"},  {"host<a>", "9595", "15173"},
      {"192.168.1.23", "-1", "15173"},    {"", "9595", "15173"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(mapping->AddMapping(c.ip, c.local_port, c.internet_port)) << c.ip << " " << c.local_port;
  }
  EXPECT_FALSE(mapping->RemoveMapping("port"));
  // The checks happen before any request, so neither action reaches the router.
  EXPECT_THAT(router.Requests("AddPortMapping"), IsEmpty());
  EXPECT_THAT(router.Requests("DeletePortMapping"), IsEmpty());
}

TEST(PortMappingTest, InternetIpIsTakenOnlyWhenItIsAnAddress) {
  struct Case {
    const char* router_says;
    const char* expected;
  };
  const Case cases[] = {
      {"203.0.113.7", "203.0.113.7"},
      {" 203.0.113.8 ", "203.0.113.8"},
      {"0.0.0.0", ""},
      {"999.1.1.1", ""},
      {"203.0.113", ""},
      {"&lt;b&gt;1.2.3.4", ""},
      {"", ""},
  };
  FakeRouter router;
  const auto mapping = MappingOf(router);
  for (const Case& c : cases) {
    // The reply changes between calls, so getInternetIp asks the router each time.
    router.SetExternalAddress(c.router_says);
    EXPECT_EQ(mapping->getInternetIp(), c.expected) << c.router_says;
  }
  // A reply without the address element and a SOAP fault both give an empty result.
  router.SetReply("GetExternalIPAddress", {200, test::SoapReply("GetExternalIPAddress")});
  EXPECT_EQ(mapping->getInternetIp(), "");
  router.SetReply("GetExternalIPAddress", test::SoapError(501, "ActionFailed"));
  EXPECT_EQ(mapping->getInternetIp(), "");
}

}  // namespace
}  // namespace hw
