/*
 * Runs TGroupHttpServer on a loopback port in a background thread and calls it with the program's
 * own HTTP clients. The tests check login, heartbeat and logout through TGroupService, and the
 * public address page.
 */
#include "groupd/group_http_server.h"

#include <gtest/gtest.h>

#include <thread>

#include "groupd/group_service.h"
#include "net/web/http_client.h"
#include "net/web/standard_web_client.h"
#include "net/web/web_service_url.h"

namespace hw {
namespace {

// The service over real HTTP on 127.0.0.1, asked by the program's own client.
class GroupHttpServerTest : public ::testing::Test {
 protected:
  // Port 0 lets the system choose a free port, which Bind returns. Listen blocks, so it runs on
  // its own thread.
  void SetUp() override {
    port_ = server.Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server.Listen(); });
  }
  // Stop comes before join, because the thread is running Listen.
  void TearDown() override {
    server.Stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Declared in dependency order, accounts then service then server, so each is built from a
  // finished member and destroyed after whatever uses it.
  TGroupAccountStore accounts{{*GroupAccounts::MakeAccount("Smith", "s3cret & more", 1000)}};
  TGroupService service{accounts};
  TGroupHttpServer server{service};

 private:
  int port_ = 0;
  std::thread thread_;
};

TEST_F(GroupHttpServerTest, TheProgramsClientLogsInAndOut) {
  TCurlStandardWebClient client(Base());
  TStandardLoginForm form{"Smith", "s3cret & more", {"00AABBCCDD01", "Ann's PC", "127.0.0.2", "9595", "", ""}, ""};
  const TStandardLoginReply reply = StandardProtocol::ParseLoginReply(client.Send("login", form));
  EXPECT_EQ(reply.Result, TStandardLoginResult::OK);
  EXPECT_EQ(reply.Pcs, std::vector<TStandardPcInfo>{form.Pc});
  EXPECT_EQ(client.Send("heartbeat", form), "OK");
  EXPECT_EQ(client.Send("logout", form), "OK");
  // Logout removes the computer that login registered.
  EXPECT_EQ(service.ComputerCount(), 0u);

  form.Password = "wrong";
  EXPECT_EQ(client.Send("login", form), "PasswordError");
  form.Pc.PcName = "bad<Pc/>";
  // The server refuses markup in the PC name, and the client reports a refused request as
  // ConnError.
  EXPECT_EQ(client.Send("login", form), "ConnError") << "a refused request is a failed one";
}

TEST_F(GroupHttpServerTest, ThePublicAddressPageNamesTheRequester) {
  EXPECT_EQ(MyHttp::Get(WebServiceUrl::PublicIpUrl(Base())), "127.0.0.1");
  EXPECT_FALSE(MyHttp::Get(Base() + "/register/ip/default.aspx?act=other"));
  EXPECT_FALSE(MyHttp::Get(Base() + "/other"));
}

}  // namespace
}  // namespace hw
