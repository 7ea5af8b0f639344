/*
 * Checks how the web service's base address is taken from a setting and how page URLs and host
 * checks build on it. Base trims surrounding spaces and a trailing slash and keeps the scheme's
 * case as written; it rejects a missing or non-HTTP scheme, an empty host, a query or fragment,
 * and spaces or control characters inside the address.
 */
#include "net/web/web_service_url.h"

#include <gtest/gtest.h>

namespace hw {
namespace {

struct BaseCase {
  std::string setting;
  std::optional<std::string> base;
};

class WebServiceBaseTest : public ::testing::TestWithParam<BaseCase> {};

TEST_P(WebServiceBaseTest, ChecksTheSetting) { EXPECT_EQ(WebServiceUrl::Base(GetParam().setting), GetParam().base); }

INSTANTIATE_TEST_SUITE_P(
    Settings, WebServiceBaseTest,
    ::testing::Values(BaseCase{"", std::nullopt}, BaseCase{"   ", std::nullopt},
                      BaseCase{"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
                      BaseCase{" https://groups.example.org/hw/ ", "https://groups.example.org/hw"},
                      BaseCase{"HTTP://Groups.Example.org", "HTTP://Groups.Example.org"},
                      BaseCase{"127.0.0.1:8080", std::nullopt}, BaseCase{"ftp://groups.example.org", std::nullopt},
                      BaseCase{"file:///etc/passwd", std::nullopt}, BaseCase{"http://", std::nullopt},
                      BaseCase{"http://host/a?b=c", std::nullopt}, BaseCase{"http://host/#x", std::nullopt},
                      BaseCase{"http://ho st/", std::nullopt}, BaseCase{"http://host/\n", std::nullopt},
                      BaseCase{"http://host/a\tb", std::nullopt}));

TEST(WebServiceUrlTest, PagesHangBelowTheBase) {
  // Page paths are appended after the base, and a base with its own path, such as /x, keeps that
  // path.
  EXPECT_EQ(WebServiceUrl::CompanyListUrl("http://h:1", "login"),
            "http://h:1/register/company/GetCompanyList.aspx?cmd=login");
  EXPECT_EQ(WebServiceUrl::PublicIpUrl("https://h/x"), "https://h/x/register/ip/default.aspx?act=getip");
}

TEST(WebServiceUrlTest, LoopbackHostsAreKnown) {
  for (const char* url : {"http://127.0.0.1:8080/x", "http://127.10.0.3/", "http://localhost/", "http://[::1]:80/"}) {
    EXPECT_TRUE(IsLoopbackUrl(url)) << url;
  }
  for (const char* url : {"http://128.0.0.1/", "http://127.example.org/", "http://10.0.0.1/", "not a url"}) {
    EXPECT_FALSE(IsLoopbackUrl(url)) << url;
  }
  // The scheme check ignores case.
  EXPECT_TRUE(IsHttpsUrl("HTTPS://h"));
  EXPECT_FALSE(IsHttpsUrl("http://h"));
}

}  // namespace
}  // namespace hw
