/*
 * Checks TMasterInfo's election order and the master it records for a cycle, with start times
 * given as plain numbers around kNow.
 */
#include "net/identity/master_info.h"

#include <gtest/gtest.h>

namespace hw {
namespace {

constexpr double kNow = 46000.5;

TEST(MasterInfo, TheLatestStartThenTheGreaterNumberThenTheGreaterIdWins) {
  struct Case {
    const char* what;
    double peer_start;
    int peer_ran;
    const char* peer_id;
    bool peer_wins;
  };
  // This computer: start kNow - 0.1, number 500, ID "BBBBBBBBBBBB".
  const Case cases[] = {
      {"started later", kNow - 0.05, 1, "AAAAAAAAAAAA", true},
      {"started earlier", kNow - 0.2, 999999, "CCCCCCCCCCCC", false},
      {"same start, greater number", kNow - 0.1, 501, "AAAAAAAAAAAA", true},
      {"same start, smaller number", kNow - 0.1, 499, "CCCCCCCCCCCC", false},
      {"exact tie, greater ID", kNow - 0.1, 500, "CCCCCCCCCCCC", true},
      {"exact tie, smaller ID", kNow - 0.1, 500, "AAAAAAAAAAAA", false},
      {"start far in the future", kNow + 1, 1, "CCCCCCCCCCCC", false},
      {"start slightly ahead (clock skew)", kNow + 0.0001, 1, "AAAAAAAAAAAA", true},
  };
  // Each case starts from the same state: this computer as candidate, with start kNow - 0.1 and
  // number 500. CheckMax returns true when the peer becomes the candidate, and MaxPcID follows. A
  // start well beyond kNow loses, while one just past kNow still counts as later.
  for (const Case& c : cases) {
    TMasterInfo info;
    info.ResetMaster("BBBBBBBBBBBB", kNow - 0.1, 500);
    EXPECT_EQ(info.CheckMax(c.peer_id, c.peer_ran, c.peer_start, kNow), c.peer_wins) << c.what;
    EXPECT_EQ(info.get().MaxPcID, c.peer_wins ? c.peer_id : "BBBBBBBBBBBB") << c.what;
  }
}

TEST(MasterInfo, OwnIdIsNeverACandidateAndTheCandidateIsConfirmed) {
  TMasterInfo info;
  info.ResetMaster("BBBBBBBBBBBB", kNow - 0.1, 500);
  // Its own ID loses whatever number and start it carries.
  EXPECT_FALSE(info.CheckMax("BBBBBBBBBBBB", 999999, kNow, kNow));
  EXPECT_TRUE(info.CheckMax("CCCCCCCCCCCC", 1, kNow - 0.05, kNow));
  // Asking again about the current candidate still answers true.
  EXPECT_TRUE(info.CheckMax("CCCCCCCCCCCC", 1, kNow - 0.05, kNow));  // confirmed
  // This start is earlier than the current candidate's, so it loses even though it would beat this
  // computer's own.
  EXPECT_FALSE(info.CheckMax("AAAAAAAAAAAA", 1, kNow - 0.06, kNow));
}

TEST(MasterInfo, TheFirstMasterOfACycleStaysUntilTheNextReset) {
  TMasterInfo info;
  info.ResetMaster("BBBBBBBBBBBB", kNow, 1);
  EXPECT_TRUE(info.SetMasterInfo("CCCCCCCCCCCC", "127.0.0.3", "9595"));
  // A second master in the same cycle is refused, and the first one's address is kept.
  EXPECT_FALSE(info.SetMasterInfo("DDDDDDDDDDDD", "127.0.0.4", "9595"));
  EXPECT_EQ(info.get().MasterIp, "127.0.0.3");
  info.ResetMaster("BBBBBBBBBBBB", kNow, 1);
  // Reset clears the master and makes this computer the candidate again.
  EXPECT_EQ(info.MasterID(), "");
  EXPECT_EQ(info.get().MaxPcID, "BBBBBBBBBBBB");
}

}  // namespace
}  // namespace hw
