/*
 * Checks the fixed texts behind peer priority and display: the five backup priority words with
 * their ranks, and the reach and location strings built from a peer's two reach flags and its
 * address.
 */
#include "net/registry/net_pc_texts.h"

#include <gtest/gtest.h>

#include "net/registry/backup_priority_util.h"

namespace hw {
namespace {

// Matching is exact and case-sensitive, so "Never" and "high" are not priority words. They rank 0
// like the empty string and like "Nerver", so the rank alone cannot tell "Nerver" from an unknown
// word; only IsPriorityWord can.
TEST(BackupPriorityUtil, RanksTheFiveWordsAndTreatsAnyOtherWordAsNerver) {
  const struct {
    const char* word;
    int rank;
    bool is_word;
  } cases[] = {
      {"Alway", 4, true}, {"High", 3, true}, {"Normal", 2, true}, {"Low", 1, true},
      {"Nerver", 0, true}, {"", 0, false},   {"Never", 0, false}, {"high", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BackupPriorityUtil::getPriorityInt(c.word), c.rank) << c.word;
    EXPECT_EQ(BackupPriorityUtil::IsPriorityWord(c.word), c.is_word) << c.word;
  }
}

TEST(NetPcText, ReachWordNamesWhichSideReachedTheOther) {
  EXPECT_EQ(NetPcText::getReachStr(true, true), "Both Reach");
  EXPECT_EQ(NetPcText::getReachStr(true, false), "Reach");
  EXPECT_EQ(NetPcText::getReachStr(false, true), "BeReach");
  EXPECT_EQ(NetPcText::getReachStr(false, false), "UnReach");
}

TEST(NetPcText, LocationShowsWhatIsKnownOfTheAddress) {
  EXPECT_EQ(NetPcText::getLocationStr("192.168.1.5", "9595"), "192.168.1.5 : 9595");
  EXPECT_EQ(NetPcText::getLocationStr("192.168.1.5", ""), "192.168.1.5");
  // Without an IP the port alone is dropped and the text is empty; without a port the IP stands
  // alone with no separator.
  EXPECT_EQ(NetPcText::getLocationStr("", "9595"), "");
}

}  // namespace
}  // namespace hw
