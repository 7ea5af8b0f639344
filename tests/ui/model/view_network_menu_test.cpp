/*
 * Tests for BuildNetworkMenu, which lists the remote accounts, a separator, the internet
 * addresses, another separator and three fixed commands. It checks the one entry that matches the
 * network mode in use. The mode is passed as TAdvanceNetworkMode, TStandardNetworkMode or
 * TLanNetworkMode; in the shown cases IsLanMode is true only for the last.
 */
#include <gtest/gtest.h>

#include "ui/model/view_network_menu.h"

namespace hw {
namespace {

using Kind = TNetworkMenuEntryKind;

TEST(ViewNetworkMenu, AccountsThenAddressesThenCommandsWithTheModeInUseChecked) {
  const TRemoteAccountList accounts = {{"home", "pw", false}, {"office", "pw2", true}};
  const TRemoteInternetList addresses = {{"example.net", "9595", false}, {"10.0.0.2", "9600", false}};
  const auto entries = BuildNetworkMenu(accounts, addresses, TAdvanceNetworkMode{"10.0.0.2", "9600"});
  // 2 accounts, 2 addresses, 2 separators and 3 commands make 9 entries.
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries[0], (TNetworkMenuEntry{Kind::Account, "home", "home", "", false}));
  EXPECT_EQ(entries[1].Kind, Kind::Account);
  EXPECT_FALSE(entries[1].Checked);  // selected in the list, but not the mode in use
  EXPECT_EQ(entries[2].Kind, Kind::Separator);
  // An address entry's caption joins host and port with " : " and keeps both values separately; it
  // is checked because host and port match the advance mode.
  EXPECT_EQ(entries[4], (TNetworkMenuEntry{Kind::Internet, "10.0.0.2 : 9600", "10.0.0.2", "9600", true}));
  EXPECT_EQ(entries[5].Kind, Kind::Separator);
  EXPECT_EQ(entries[6].Caption, "Join a Group (Recommended)");
  EXPECT_EQ(entries[7].Caption, "Connect to a Computer");
  EXPECT_EQ(entries[8].Caption, "Settings");
  EXPECT_FALSE(IsLanMode(TAdvanceNetworkMode{"10.0.0.2", "9600"}));
}

TEST(ViewNetworkMenu, StandardModeChecksOnlyItsAccount) {
  const TRemoteAccountList accounts = {{"home", "pw", false}, {"office", "pw2", false}};
  // In standard mode the account that matches the mode is checked, and the list's own flag plays
  // no part.
  const auto entries = BuildNetworkMenu(accounts, {}, TStandardNetworkMode{"office", "pw2"});
  EXPECT_FALSE(entries[0].Checked);
  EXPECT_TRUE(entries[1].Checked);
  EXPECT_TRUE(IsLanMode(TLanNetworkMode{}));
  // LAN mode checks no entry at all.
  for (const auto& entry : BuildNetworkMenu(accounts, {}, TLanNetworkMode{})) EXPECT_FALSE(entry.Checked);
}

}  // namespace
}  // namespace hw
