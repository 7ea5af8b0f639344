/*
 * Exercises the relay rules: which strings count as a client PcID, which count as one wire line,
 * and which inner messages a client may relay under its own PcID.
 */
#include "net/route/relay_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "net/msg/msg_util.h"
#include "net/msg/msgs_advance.h"
#include "net/msg/msgs_cloud_pc.h"
#include "net/msg/msgs_pc_status.h"

namespace hw {
namespace {

constexpr const char* kSender = "00AABBCCDDEE";
constexpr const char* kOther = "001122334455";

TEST(RelayRulesTest, ClientPcIDIsTwelveUpperCaseHexDigits) {
  struct Case {
    std::string text;
    bool valid;
  };
  // Eleven or thirteen characters, lower case, a G, an empty string or a space each fail.
  const Case cases[] = {
      {"00AABBCCDDEE", true}, {"0123456789AB", true}, {"00aabbccddee", false}, {"00AABBCCDDE", false},
      {"00AABBCCDDEEF", false}, {"00AABBCCDDEG", false}, {"", false}, {"00AABBCCDD E", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RelayRules::IsClientPcID(c.text), c.valid) << c.text;
}

TEST(RelayRulesTest, WireLineMustStayOneLine) {
  EXPECT_TRUE(RelayRules::IsWireLine("{\"a\":\"b\"}"));
  // A lone line feed passes; an empty line and a CR LF pair do not.
  EXPECT_TRUE(RelayRules::IsWireLine("lone\nfeed"));
  EXPECT_FALSE(RelayRules::IsWireLine(""));
  EXPECT_FALSE(RelayRules::IsWireLine("two\r\nlines"));
}

// Builds a report whose PcID is the given id, the shape the own-PcID rule inspects.
std::string Report(const std::string& pc_id) {
  TPcCloudOnlineTimeMsg report;
  report.iPcID = pc_id;
  return report.getMsg();
}

TEST(RelayRulesTest, ClientMayOnlySpeakForItself) {
  TAdvancePcConnMsg advance;  // announces another computer; its own PcID stays empty
  advance.iConnPcID = kOther;
  TRefreshClientCloudPcMsg refresh;  // about an offline computer; has no PcID member
  refresh.iCloudPcID = kOther;
  TPcOfflineMsg own_offline;
  own_offline.iPcID = kSender;

  struct Case {
    const char* name;
    std::string inner;
    bool allowed;
  };
  // The rule allows a message whose PcID matches the sender exactly, is empty or is absent. It
  // refuses another PcID, a case-only difference, any offline announcement, non-JSON text, a
  // typeless envelope, broken content and a numeric PcID.
  const Case cases[] = {
      {"own PcID", Report(kSender), true},
      {"empty PcID", advance.getMsg(), true},
      {"no PcID member", refresh.getMsg(), true},
      {"another computer's PcID", Report(kOther), false},
      {"PcID differing in case only", Report("00aabbccddee"), false},
      {"offline announcement, even about itself", own_offline.getMsg(), false},
      {"not JSON", "hello", false},
      {"envelope without a type", MsgUtil::getMsg("", "{}"), false},
      {"content that is not JSON", MsgUtil::getMsg("CloudPc_OnlineTime", "{\"PcID\":"), false},
      {"PcID as a number naming another", MsgUtil::getMsg("CloudPc_OnlineTime", "{\"PcID\":1}"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(RelayRules::IsRelayAllowed(kSender, c.inner), c.allowed) << c.name;
}

}  // namespace
}  // namespace hw
