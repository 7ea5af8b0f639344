/*
 * Drives TStandSearchServer through a fake web client and checks how each login reply sets the
 * restart countdown, the election's ping wait, the shown error and the pings queued on the
 * recording connection. Update performs the login. With a short heartbeat interval a background
 * thread then sends heartbeats. Destroying the server ends the cycle, sends logout only if the
 * service was reached, and clears LastNetworkError. Listed computers also feed the registry.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cycle_test_support.h"
#include "net/cycle/network_error.h"
#include "net/cycle/restart_countdown.h"
#include "net/cycle/search_server_run.h"
#include "net/election/conn_send_msgs.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/registry_test_support.h"

namespace hw {
namespace {

using cycle_test::kSelfID;

constexpr const char* kAnnID = "00AABBCCDD02";
constexpr const char* kPasswordErrorText = "Password is incorrect.Please input password again.";
constexpr const char* kCompanyNotFindText = "Account name does not exist.";
constexpr const char* kNoServiceText = "The group web service address is not set; Standard mode is unavailable.";

std::string Entry(const std::string& pc_id, const std::string& name) {
  // One list entry: ID, name, LAN IP, LAN port and two empty Internet fields, joined by the
  // protocol's field separator.
  return pc_id + "<PcPro/>" + name + "<PcPro/>127.0.0.2<PcPro/>9596<PcPro/><PcPro/>";
}

// Answers the login with a fixed text and every other command with "OK".
class FakeWebClient : public TStandardWebClient {
 public:
  explicit FakeWebClient(std::string login_reply, std::string other_reply = "OK")
      : login_reply_(std::move(login_reply)), other_reply_(std::move(other_reply)) {}

  std::string Send(std::string_view command, const TStandardLoginForm& form, const std::atomic<bool>*) override {
    // Heartbeats call Send from another thread, so the recording is guarded.
    std::lock_guard lock(lock_);
    commands_.emplace_back(command);
    forms_.push_back(form);
    return command == StandardProtocol::kLogin ? login_reply_ : other_reply_;
  }
  std::vector<std::string> Commands() const {
    std::lock_guard lock(lock_);
    return commands_;
  }
  TStandardLoginForm FirstForm() const {
    std::lock_guard lock(lock_);
    return forms_.at(0);
  }

 private:
  const std::string login_reply_;
  const std::string other_reply_;
  mutable std::mutex lock_;
  std::vector<std::string> commands_;
  std::vector<TStandardLoginForm> forms_;
};

class StandSearchServerTest : public cycle_test::CycleFixture {
 protected:
  StandSearchServerTest() {
    MyNetPcInfo = &registry;
    // LastNetworkError is shared by all tests, so it is cleared of anything a previous test left.
    LastNetworkError.Clear();
  }
  ~StandSearchServerTest() override { MyNetPcInfo = nullptr; }

  std::unique_ptr<TStandSearchServer> MakeServer(std::shared_ptr<TStandardWebClient> web,
                                                 std::chrono::milliseconds heartbeat = std::chrono::hours(1)) {
    return std::make_unique<TStandSearchServer>(countdown, TStandardNetworkMode{"Smith", "secret"}, std::move(web),
                                                heartbeat);
  }

  TMyNetPcInfo registry;
  // Its action does nothing and its delay is an hour, so it never fires here; tests only read
  // whether it was armed.
  TRestartNetworkThread countdown{[] {}, std::chrono::hours(1)};
};

struct LoginCase {
  std::string name;
  std::string reply;
  // Whether the restart countdown should be armed after Update.
  bool countdown;
  // Expected WaitPingTime after Update.
  int wait_ping;
  std::string error;  // "*": any text
  // LAN pings queued for this computer itself.
  int self_pings;
  // Internet pings queued, one per computer listed in the reply.
  int listed_pings;
};

class StandLoginTest : public StandSearchServerTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(StandLoginTest, ActsOnTheLoginReply) {
  const LoginCase& c = GetParam();
  auto server = MakeServer(std::make_shared<FakeWebClient>(c.reply));
  server->Update();
  EXPECT_EQ(countdown.IsRestart(), c.countdown);
  EXPECT_EQ(state.WaitPingTime.load(), c.wait_ping);
  if (c.error == "*") {
    EXPECT_FALSE(LastNetworkError.get().empty());
  } else {
    EXPECT_EQ(LastNetworkError.get(), c.error);
  }
  EXPECT_EQ(conn.Count<TLanConnSendPingMsg>(), c.self_pings);
  EXPECT_EQ(conn.Count<TInternetConnSendPingMsg>(), c.listed_pings);
}

// Failures that may heal arm the restart countdown. Every case where this computer ends up
// unlisted pings itself over the LAN. Only the reply listing this computer and another sets the
// wait to 30; every other case leaves it at 2.
INSTANTIATE_TEST_SUITE_P(
    Replies, StandLoginTest,
    ::testing::Values(LoginCase{"Unreachable", "ConnError", true, 2, "*", 1, 0},
                      LoginCase{"UnknownAccount", "CompanyNotFind", true, 2, kCompanyNotFindText, 1, 0},
                      // Only the user can mend a password: no automatic retry.
                      LoginCase{"WrongPassword", "PasswordError", false, 2, kPasswordErrorText, 1, 0},
                      LoginCase{"NotTheProtocol", "<html>Sign in to the hotel network</html>", true, 2, "*", 1, 0},
                      // Logged in, nobody listed: this computer still stands for election.
                      LoginCase{"OkAlone", "OK", false, 2, "", 1, 0},
                      LoginCase{"OkListsOnlySelf", "OK<Result/>" + Entry(kSelfID, "self"), false, 2, "", 0, 1},
                      LoginCase{"OkListsTwo", "OK<Result/>" + Entry(kSelfID, "self") + "<Pc/>" + Entry(kAnnID, "ann"),
                                false, 30, "", 0, 2},
                      LoginCase{"OkWithoutSelf", "OK<Result/>" + Entry(kAnnID, "ann"), false, 2, "", 1, 1}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return info.param.name; });

TEST_F(StandSearchServerTest, ListedComputersJoinTheRegistry) {
  auto server = MakeServer(std::make_shared<FakeWebClient>("OK<Result/>" + Entry(kSelfID, "self") + "<Pc/>" +
                                                           Entry(kAnnID, "ann") + "<Pc/>" + "broken<PcPro/>entry"));
  server->Update();
  // The broken entry is dropped and the two valid ones are kept.
  EXPECT_EQ(server->getStandardPcHash().size(), 2u);
  // Drain lets the registry apply what it was handed before the names are read.
  registry_test::Drain(registry);
  EXPECT_EQ(registry.ReadPcName(kAnnID), "ann");
  EXPECT_EQ(registry.ReadPcName(kSelfID), "self");
}

TEST_F(StandSearchServerTest, ErrorsMeantForTheUserReachTheDayLogAndLastWhileTheCycleLasts) {
  auto server = MakeServer(std::make_shared<FakeWebClient>("PasswordError"));
  server->Update();
  EXPECT_NE(DayLogText().find(kPasswordErrorText), std::string::npos);
  EXPECT_EQ(DayLogText().find("secret"), std::string::npos) << "the password must never be logged";
  server.reset();
  // Destroying the server clears the error it reported.
  EXPECT_EQ(LastNetworkError.get(), "");
}

TEST_F(StandSearchServerTest, TheFormCarriesTheAccountAndThisComputer) {
  auto web = std::make_shared<FakeWebClient>("OK");
  MakeServer(web)->Update();
  const TStandardLoginForm form = web->FirstForm();
  EXPECT_EQ(form.CompanyName, "Smith");
  EXPECT_EQ(form.Password, "secret");
  // The form carries this computer's LAN address, empty Internet fields and an empty cloud digest.
  EXPECT_EQ(form.Pc, (TStandardPcInfo{kSelfID, "self", cycle_test::kSelfIp, cycle_test::kSelfPort, "", ""}));
  EXPECT_EQ(form.CloudIDNumber, "");
}

TEST_F(StandSearchServerTest, WithoutAServiceAddressItWorksAloneAndSendsNothing) {
  // A null web client stands for an unset service address.
  auto server = MakeServer(nullptr);
  server->Update();
  EXPECT_EQ(LastNetworkError.get(), kNoServiceText);
  EXPECT_NE(DayLogText().find(kNoServiceText), std::string::npos);
  EXPECT_TRUE(countdown.IsRestart());
  EXPECT_EQ(state.WaitPingTime.load(), 2);
  EXPECT_EQ(conn.Count<TLanConnSendPingMsg>(), 1);
}

// Waits (bounded) until the client has seen `count` commands.
void WaitForCommands(const FakeWebClient& web, std::size_t count) {
  // Polls every millisecond for at most five seconds. The ASSERT then ends only this helper, and
  // the calling test goes on.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (web.Commands().size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(web.Commands().size(), count);
}

TEST_F(StandSearchServerTest, HeartbeatsRunUntilTheCycleEndsThenItLogsOut) {
  auto web = std::make_shared<FakeWebClient>("OK");
  auto server = MakeServer(web, std::chrono::milliseconds(2));
  server->Update();
  // The login plus at least two heartbeats at the 2 ms interval.
  WaitForCommands(*web, 3);
  server.reset();
  const std::vector<std::string> commands = web->Commands();
  EXPECT_EQ(commands.front(), "login");
  EXPECT_EQ(commands.back(), "logout");
  // Every command between the first and the last is a heartbeat.
  for (std::size_t i = 1; i + 1 < commands.size(); ++i) EXPECT_EQ(commands[i], "heartbeat");
}

TEST_F(StandSearchServerTest, AServiceNeverReachedIsNotAskedToLogOut) {
  auto web = std::make_shared<FakeWebClient>("ConnError", "ConnError");
  auto server = MakeServer(web, std::chrono::milliseconds(2));
  server->Update();
  // The login and at least one heartbeat both fail to connect, so there is no session to log out
  // of.
  WaitForCommands(*web, 2);
  server.reset();
  for (const std::string& command : web->Commands()) EXPECT_NE(command, "logout");
}

}  // namespace
}  // namespace hw
