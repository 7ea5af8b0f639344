#include "net/web/http_client.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "http_stand_in.h"

namespace hw {
namespace {

using web_test::HttpStandIn;

TEST(UrlEncodeTest, KeepsOnlyUnreservedCharacters) {
  // Each pair is input and expected output: letters, digits and - . _ ~ pass through, and every
  // other byte becomes %XX in upper-case hex, including each byte of a two-byte UTF-8 character
  // and an embedded NUL.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"Az09-._~", "Az09-._~"},
      {"a b", "a%20b"},
      {"&=+%/?#", "%26%3D%2B%25%2F%3F%23"},
      {"\xC3\xA4", "%C3%A4"},
      {std::string("\0\n", 2), "%00%0A"},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(MyHttp::UrlEncode(text), encoded);
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stand_in.server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
    });
    stand_in.server.Get("/page", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("line one\nline two", "text/plain");
    });
    stand_in.server.Get("/fail", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      // The body reads OK while the status is 500, so a client that looked only at the body would
      // not fail here.
      response.set_content("OK", "text/plain");
    });
    stand_in.server.Get("/to-page",
                        [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/page"); });
    stand_in.server.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("file:///etc/hostname");
    });
    stand_in.server.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
      // One byte over the client's reply cap.
      response.set_content(std::string(MyHttp::kMaxReplyBytes + 1, 'x'), "text/plain");
    });
    stand_in.server.Get("/hang", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(hang_lock);
      // Waits until released is set under hang_lock; only TearDown sets it.
      hang_wake.wait(lock, [this] { return released; });
      response.set_content("late", "text/plain");
    });
    stand_in.Start();
  }

  void TearDown() override {
    {
      std::lock_guard lock(hang_lock);
      released = true;
    }
    hang_wake.notify_all();
  }

  std::mutex hang_lock;
  std::condition_variable hang_wake;
  bool released = false;
  // Declared last so it is destroyed first, while the mutex and condition variable its /hang
  // handler waits on still exist.
  HttpStandIn stand_in;
};

TEST_F(HttpClientTest, PostsAUrlEncodedForm) {
  const auto reply = MyHttp::PostForm(stand_in.Base() + "/echo", {{"a", "1 2"}, {"b", "x&y"}});
  ASSERT_TRUE(reply);
  // Spaces become %20 rather than +, and the & inside a value is encoded so it cannot start a new
  // field.
  EXPECT_EQ(*reply, "application/x-www-form-urlencoded|a=1%202&b=x%26y");
}

TEST_F(HttpClientTest, GetsAPageAndFollowsARedirectOnHttp) {
  EXPECT_EQ(MyHttp::Get(stand_in.Base() + "/page"), "line one\nline two");
  EXPECT_EQ(MyHttp::Get(stand_in.Base() + "/to-page"), "line one\nline two");
}

TEST_F(HttpClientTest, EveryFailureGivesNoReply) {
  MyHttp::THttpLimits quick;
  // A short total limit makes /hang fail quickly instead of waiting for TearDown.
  quick.total = std::chrono::milliseconds(300);
  // In order: a 500 status, a route that does not exist, a redirect to a file URL, a body over the
  // cap, and a request that outlasts the limit.
  for (const char* path : {"/fail", "/missing", "/to-file", "/huge", "/hang"}) {
    EXPECT_FALSE(MyHttp::Get(stand_in.Base() + path, quick)) << path;
  }
}

TEST_F(HttpClientTest, ACancelledRequestGivesNoReply) {
  // Cancel is already set before the call, so the request to /hang must give up although the
  // server never answers.
  std::atomic<bool> cancel{true};
  MyHttp::THttpLimits limits;
  limits.cancel = &cancel;
  EXPECT_FALSE(MyHttp::Get(stand_in.Base() + "/hang", limits));
}

TEST(HttpClientNoServerTest, AClosedPortGivesNoReply) {
  std::string base;
  {
    // Destroyed at the end of this block, so base names a port nothing listens on any more.
    HttpStandIn gone;
    gone.Start();
    base = gone.Base();
  }
  EXPECT_FALSE(MyHttp::Get(base + "/page"));
  EXPECT_FALSE(MyHttp::PostForm(base + "/echo", {{"a", "b"}}));
}

}  // namespace
}  // namespace hw
