#include "net/cycle/public_address.h"

#include <gtest/gtest.h>

#include <atomic>

#include "core/settings/settings_singletons.h"
#include "cycle_test_support.h"
#include "net/web/http_stand_in.h"

namespace hw {
namespace {

TEST(ReadPublicIpPageTest, TakesAValidAddressFromTheFirstLine) {
  // Only a lone IPv4 address on the first line passes, with surrounding spaces and line endings
  // trimmed. An empty first line, an octet above 255, markup or an IPv6 address gives nothing.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"203.0.113.9", "203.0.113.9"},
      {"203.0.113.9\r\n", "203.0.113.9"},
      {" 203.0.113.9 \nsecond line", "203.0.113.9"},
      {"", std::nullopt},
      {"\n203.0.113.9", std::nullopt},
      {"203.0.113.999", std::nullopt},
      {"<html>203.0.113.9</html>", std::nullopt},
      {"2001:db8::1", std::nullopt},
  };
  for (const auto& [page, ip] : cases) EXPECT_EQ(ReadPublicIpPage(page), ip) << page;
}

class FindInternetSocketTest : public cycle_test::CycleFixture {
 protected:
  FindInternetSocketTest() {
    PcSettingInfo = &settings;
    stand_in.server.Get(
        "/register/ip/default.aspx", [this](const httplib::Request& request, httplib::Response& response) {
          ++requests;
          // The page is answered only when act is getip, so a wrong query shows up as a failed
          // lookup.
          response.set_content(request.get_param_value("act") == "getip" ? page : "wrong query", "text/plain");
        });
    stand_in.Start();
    // Left from an earlier cycle: a failed lookup must not keep it.
    pc_info.SetInternetInfo("192.0.2.1", "1");
    pc_info.SetIsConnInternet(true);
  }
  ~FindInternetSocketTest() override { PcSettingInfo = nullptr; }

  void UseService(const std::string& url) {
    TPcSettingValues values = settings.get();
    values.WebServiceUrl = url;
    settings.set(values);
  }

  TPcSettingInfo settings;
  web_test::HttpStandIn stand_in;
  std::atomic<int> requests{0};
  std::string page;
};

TEST_F(FindInternetSocketTest, ThePageGivesTheAddressAndTheListeningPortIsPublic) {
  page = "198.51.100.7\r\n";
  // This test's URL has a trailing slash and the next one's does not; both must reach the same
  // path.
  UseService(stand_in.Base() + "/");
  FindInternetSocket();
  const TPcInfoValues self = pc_info.get();
  EXPECT_EQ(self.InternetIp, "198.51.100.7");
  // The public port is taken to be this computer's own listening port.
  EXPECT_EQ(self.InternetPort, cycle_test::kSelfPort);
  EXPECT_TRUE(self.IsConnInternet);
}

TEST_F(FindInternetSocketTest, AnAnswerThatIsNoAddressFindsNothing) {
  page = "Service Unavailable";
  UseService(stand_in.Base());
  FindInternetSocket();
  const TPcInfoValues self = pc_info.get();
  // Exactly one request was made, and its unusable answer cleared the stale address.
  EXPECT_EQ(requests.load(), 1);
  EXPECT_EQ(self.InternetIp, "");
  EXPECT_EQ(self.InternetPort, "");
  EXPECT_FALSE(self.IsConnInternet);
}

TEST_F(FindInternetSocketTest, WithoutAServiceAddressNothingIsAsked) {
  page = "198.51.100.7";
  // An empty URL and a non-HTTP scheme both skip the request yet still clear the stale address.
  for (const char* url : {"", "ftp://127.0.0.1/"}) {
    UseService(url);
    FindInternetSocket();
    EXPECT_EQ(pc_info.get().InternetIp, "");
    EXPECT_FALSE(pc_info.get().IsConnInternet);
  }
  EXPECT_EQ(requests.load(), 0);
}

}  // namespace
}  // namespace hw
