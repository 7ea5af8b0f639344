/*
 * Exercises the group service end to end through CompanyList, feeding it URL-form bodies built
 * from a Client and reading the replies with the standard protocol parser. Each fixture owns an
 * account store, a clock that returns the fixture's `now`, and a service with a 15-minute silence
 * limit. Tests therefore move time by assigning to `now`. Further tests check the bounded computer
 * table, form decoding and the public address answer on their own.
 */
#include "groupd/group_service.h"

#include <gtest/gtest.h>

#include "net/web/http_client.h"

namespace hw {
namespace {

constexpr int kTestIterations = 1000;
constexpr const char* kAnnID = "00AABBCCDD01";
constexpr const char* kBobID = "00AABBCCDD02";
// A 32-character cloud digest that differs from the empty one the other clients send, so a
// computer using it lands in a list of its own.
const std::string kCloudA(32, 'A');

// Two accounts: Smith with password secret and Jones with other. The dereference assumes
// MakeAccount succeeds for both.
std::vector<TGroupAccount> TestAccounts() {
  return {*GroupAccounts::MakeAccount("Smith", "secret", kTestIterations),
          *GroupAccounts::MakeAccount("Jones", "other", kTestIterations)};
}

// One computer's login request. The defaults describe Ann on account Smith with an empty cloud
// digest, and Body renders every field as a URL-encoded form.
struct Client {
  std::string account = "Smith";
  std::string password = "secret";
  TStandardPcInfo pc{kAnnID, "ann", "192.168.1.5", "9595", "203.0.113.9", "9595"};
  std::string cloud;

  std::string Body() const { return MyHttp::FormBody(TStandardLoginForm{account, password, pc, cloud}.Fields()); }
};

// Same account and cloud as the default client but another ID, another LAN address and no Internet
// address, so both computers share one list.
Client Bob() {
  Client bob;
  bob.pc = {kBobID, "bob", "192.168.1.6", "9595", "", ""};
  return bob;
}

class GroupServiceTest : public ::testing::Test {
 protected:
  TGroupReply Send(std::string_view command, const Client& client) {
    return service.CompanyList(command, client.Body());
  }
  // Logs the client in, checks for HTTP 200 and result OK, and returns the computers the service
  // lists back. A failed EXPECT still returns whatever was parsed.
  std::vector<TStandardPcInfo> LoginList(const Client& client) {
    const TGroupReply reply = Send("login", client);
    EXPECT_EQ(reply.Status, 200);
    const TStandardLoginReply parsed = StandardProtocol::ParseLoginReply(reply.Body);
    EXPECT_EQ(parsed.Result, TStandardLoginResult::OK) << reply.Body;
    return parsed.Pcs;
  }

  TGroupAccountStore accounts{TestAccounts()};
  TGroupService::Clock::time_point now{};
  // accounts and now are declared above service, so both exist before the service is built from
  // them. The lambda reads `now` through this, so every later change is seen.
  TGroupService service{accounts, [this] { return now; }, std::chrono::minutes(15)};
};

TEST_F(GroupServiceTest, LoginListsTheAccountsComputersWithTheSameCloudDigest) {
  const Client ann;
  // The first login sees only itself; Bob's login then sees both, with Ann first.
  EXPECT_EQ(LoginList(ann), std::vector<TStandardPcInfo>{ann.pc});
  EXPECT_EQ(LoginList(Bob()), (std::vector<TStandardPcInfo>{ann.pc, Bob().pc}));

  // Same account but a different cloud digest: the earlier two entries stay hidden from it.
  Client other_cloud = Bob();
  other_cloud.pc.PcID = "00AABBCCDD03";
  other_cloud.cloud = kCloudA;
  EXPECT_EQ(LoginList(other_cloud), std::vector<TStandardPcInfo>{other_cloud.pc});

  // A different account with the same empty cloud again sees only itself.
  Client other_account = Bob();
  other_account.pc.PcID = "00AABBCCDD04";
  other_account.account = "Jones";
  other_account.password = "other";
  EXPECT_EQ(LoginList(other_account), std::vector<TStandardPcInfo>{other_account.pc});
}

TEST_F(GroupServiceTest, RefusedAccountsGetTheProtocolsWords) {
  Client unknown;
  unknown.account = "Nobody";
  Client wrong;
  wrong.password = "Secret";
  Client empty;
  empty.password = "";
  // Credentials are checked for every command, so all three refuse with the same words.
  for (const char* command : {"login", "heartbeat", "logout"}) {
    EXPECT_EQ(Send(command, unknown).Body, "CompanyNotFind");
    EXPECT_EQ(Send(command, wrong).Body, "PasswordError");
    EXPECT_EQ(Send(command, empty).Body, "PasswordError");
  }
  // A right password once does not open the door to a wrong one later.
  LoginList(Client{});
  EXPECT_EQ(Send("login", wrong).Body, "PasswordError");
  // The refused login added nothing; only the one good login is counted.
  EXPECT_EQ(service.ComputerCount(), 1u);
}

TEST_F(GroupServiceTest, RequestsThatCouldBreakTheListAreRefused) {
  const auto with = [](auto change) {
    Client client;
    change(client);
    return client.Body();
  };
  // Each body differs from a valid login in one way: a name carrying the list's own separators, a
  // line break or 256 characters; a malformed ID or address; a port out of range; a bad digest;
  // missing or repeated fields; a bad percent escape; or a body past kMaxBodyBytes.
  const std::string bodies[] = {
      with([](Client& c) { c.pc.PcName = "evil<PcPro/>00AABBCCDD09"; }),
      with([](Client& c) { c.pc.PcName = "evil<Pc/>"; }),
      with([](Client& c) { c.pc.PcName = "x<Result/>"; }),
      with([](Client& c) { c.pc.PcName = "line\nbreak"; }),
      with([](Client& c) { c.pc.PcName = std::string(256, 'n'); }),
      with([](Client& c) { c.pc.PcID = "not-an-id"; }),
      with([](Client& c) { c.pc.LanIp = "192.168.1"; }),
      with([](Client& c) { c.pc.LanPort = "0"; }),
      with([](Client& c) { c.pc.InternetIp = "evil.example"; }),
      with([](Client& c) { c.pc.InternetPort = "65536"; }),
      with([](Client& c) { c.cloud = "not a digest"; }),
      "CompanyName=Smith&Password=secret",     // fields missing
      Client{}.Body() + "&PcID=00AABBCCDD09",  // a field twice
      Client{}.Body() + "&bad=%G1",
      Client{}.Body() + "&pad=" + std::string(GroupForm::kMaxBodyBytes, 'x'),
  };
  for (const std::string& body : bodies) EXPECT_EQ(service.CompanyList("login", body).Status, 400) << body;
  // An unknown command is refused the same way, even with a valid body.
  EXPECT_EQ(service.CompanyList("register", Client{}.Body()).Status, 400);
  // No refused request left a computer in the table.
  EXPECT_EQ(service.ComputerCount(), 0u);
}

TEST_F(GroupServiceTest, HeartbeatsKeepAComputerListedAndSilenceOrLogoutDropsIt) {
  const Client ann;
  const Client bob = Bob();
  // Both log in at time zero. Ann's heartbeat at 10 minutes resets her silence, so at 20 minutes
  // she has been quiet 10 minutes and Bob 20, which is past the 15-minute limit.
  LoginList(ann);
  LoginList(bob);
  now += std::chrono::minutes(10);
  EXPECT_EQ(Send("heartbeat", ann).Body, "OK");
  now += std::chrono::minutes(10);
  // Bob has been silent for 20 minutes.
  EXPECT_EQ(LoginList(ann), std::vector<TStandardPcInfo>{ann.pc});
  // Logout removes Ann, and Bob was already dropped, so the table is empty.
  EXPECT_EQ(Send("logout", ann).Body, "OK");
  EXPECT_EQ(service.ComputerCount(), 0u);
  // A heartbeat after the service lost the entry lists the computer again.
  EXPECT_EQ(Send("heartbeat", bob).Body, "OK");
  // Ann is listed before Bob even though Bob's entry came back first, so list order does not
  // follow arrival.
  EXPECT_EQ(LoginList(ann), (std::vector<TStandardPcInfo>{ann.pc, bob.pc}));
}

TEST(GroupComputersTest, TheTableIsBounded) {
  // As the checks below show, 2 is the cap per account and 3 the cap in total.
  TGroupComputers table(std::chrono::minutes(15), 2, 3);
  const auto now = TGroupComputers::Clock::time_point{};
  const auto pc = [](const std::string& id) { return TStandardPcInfo{id, "n", "10.0.0.1", "1", "", ""}; };
  EXPECT_TRUE(table.Refresh("a", "", pc("000000000001"), now));
  EXPECT_TRUE(table.Refresh("a", "", pc("000000000002"), now));
  EXPECT_FALSE(table.Refresh("a", "", pc("000000000003"), now)) << "per account";
  // Refreshing a computer already listed succeeds even while its account is at the cap.
  EXPECT_TRUE(table.Refresh("a", "", pc("000000000002"), now)) << "a known computer is only refreshed";
  EXPECT_TRUE(table.Refresh("b", "", pc("000000000003"), now));
  EXPECT_FALSE(table.Refresh("c", "", pc("000000000004"), now)) << "in total";
  // Removing one of a's computers frees a slot in the total, so c now fits.
  table.Remove("a", "000000000001");
  EXPECT_TRUE(table.Refresh("c", "", pc("000000000004"), now));
  EXPECT_EQ(table.size(), 3u);
}

TEST(GroupFormTest, DecodesTheFormEncodings) {
  // Both + and %20 become a space, while %2B and %25 give the literal characters.
  EXPECT_EQ(GroupForm::UrlDecode("a+b%20c%2B%25"), "a b c+%");
  // A percent sign needs two hex digits after it; anything short or not hex makes the decode fail.
  for (const char* broken : {"%", "%4", "%GG", "abc%"}) EXPECT_FALSE(GroupForm::UrlDecode(broken)) << broken;
  // Empty pairs between && are skipped, and a key with no '=' gets an empty value. Values are
  // decoded after splitting, so the %3D inside d does not split it.
  const auto fields = GroupForm::Parse("a=1&&b=&c&d=x%3Dy");
  ASSERT_TRUE(fields);
  EXPECT_EQ(*fields, (std::map<std::string, std::string>{{"a", "1"}, {"b", ""}, {"c", ""}, {"d", "x=y"}}));
}

TEST(GroupPublicIpTest, AnswersWithTheRequestersAddress) {
  EXPECT_EQ(TGroupService::PublicIp("getip", "198.51.100.7").Body, "198.51.100.7");
  // A peer shown as an IPv4-mapped IPv6 address is answered with the plain IPv4 form.
  EXPECT_EQ(TGroupService::PublicIp("getip", "::ffff:198.51.100.7").Body, "198.51.100.7");
  // Any command other than getip is answered with 404.
  EXPECT_EQ(TGroupService::PublicIp("other", "198.51.100.7").Status, 404);
}

}  // namespace
}  // namespace hw
