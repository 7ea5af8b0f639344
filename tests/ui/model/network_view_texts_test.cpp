/*
 * Tests for the display texts of the network views: the marking of this computer's name, the
 * reconnect countdown, the status bar text and the connection panel. getShowName takes the name,
 * the computer's ID and this computer's ID. The status bar moves its dots on each Conning call.
 */
#include "ui/model/network_view_texts.h"

#include <gtest/gtest.h>

#include "ui/model/conn_panel_model.h"
#include "ui/model/status_bar_model.h"

namespace hw {
namespace {

TEST(NetworkViewTextTest, OnlyThisComputerIsMarked) {
  EXPECT_EQ(NetworkViewText::getShowName("ann", "00AABBCCDD01", "00AABBCCDD01"), "ann (MyComputer)");
  EXPECT_EQ(NetworkViewText::getShowName("bob", "00AABBCCDD02", "00AABBCCDD01"), "bob");
  // Before this computer's ID is known nothing is "mine".
  EXPECT_EQ(NetworkViewText::getShowName("x", "", ""), "x");
}

// Seconds are split into minutes and seconds with two digits each, and a negative count shows as
// 00:00.
TEST(NetworkViewTextTest, CountdownShowsMinutesAndSeconds) {
  struct Case {
    long long seconds;
    const char* text;
  };
  const Case cases[] = {
      {300, "It will connect after 05:00 mins."},
      {299, "It will connect after 04:59 mins."},
      {65, "It will connect after 01:05 mins."},
      {0, "It will connect after 00:00 mins."},
      {-3, "It will connect after 00:00 mins."},
  };
  for (const Case& c : cases) EXPECT_EQ(NetworkViewText::getConnRemainStr(c.seconds), c.text) << c.seconds;
}

TEST(StatusBarModelTest, ConnectingDotsCycleAndRestartAfterOtherStates) {
  TMyStatusBarModel bar;
  EXPECT_EQ(bar.getText(), "Not Connected");
  // The dots grow from none to three and start over on the fifth call.
  const char* expected[] = {"Connecting", "Connecting.", "Connecting..", "Connecting...", "Connecting",
                            "Connecting."};
  for (const char* text : expected) {
    bar.Conning();
    EXPECT_EQ(bar.getText(), text);
  }
  bar.SetConnected();
  EXPECT_EQ(bar.getText(), "Connected");
  bar.SetNotConnected();
  EXPECT_EQ(bar.getText(), "Not Connected");
  // After another state, the dots start again from none.
  bar.Conning();
  EXPECT_EQ(bar.getText(), "Connecting");
}

// Show and SetRemain are both called before the text is read; Hide only changes visibility.
TEST(ConnPanelModelTest, ShowsTheRemainingTimeWhileVisible) {
  TNetworkConnPanelModel panel;
  EXPECT_FALSE(panel.IsVisible());
  panel.Show();
  panel.SetRemain(125);
  EXPECT_TRUE(panel.IsVisible());
  EXPECT_EQ(panel.getText(), "It will connect after 02:05 mins.");
  panel.Hide();
  EXPECT_FALSE(panel.IsVisible());
}

}  // namespace
}  // namespace hw
