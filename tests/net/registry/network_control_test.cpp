/*
 * Checks that SetPcBackupPriority refuses a word outside the five priority words and a key that is
 * not a computer ID. An accepted word must reach the in-memory registry and must also be written
 * to the saved state file.
 */
#include "net/registry/network_control.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "registry_test_support.h"

namespace hw {
namespace {

constexpr const char* kAnn = "00AABBCCDDEE";

TEST(MyNetworkControl, SetsAndStoresAPriorityWordButRefusesAnythingElse) {
  TMyNetPcInfo registry;
  registry_test::MemoryStateFile state;
  EXPECT_FALSE(MyNetworkControl::SetPcBackupPriority(registry, state.Front(), kAnn, "Sometimes"));
  // A refused call must leave no record, which is why only one computer is counted after all three
  // calls.
  EXPECT_FALSE(MyNetworkControl::SetPcBackupPriority(registry, state.Front(), "ann", "High"));
  EXPECT_TRUE(MyNetworkControl::SetPcBackupPriority(registry, state.Front(), kAnn, "Nerver"));

  EXPECT_EQ(registry_test::ReadPc(registry, kAnn).BackupPriority, "Nerver");
  EXPECT_EQ(registry.PcCount(), 1u);
  pugi::xml_document doc;
  // Save forces a write and returns the written text, so this parse checks the state file rather
  // than the live document.
  ASSERT_TRUE(doc.load_string(state.Save().c_str()));
  pugi::xml_node list = doc.child("bc").child("mnpi").child("nph");
  EXPECT_STREQ(list.find_child_by_attribute("cn", "k", kAnn).child_value("bp"), "Nerver");
  EXPECT_EQ(std::distance(list.children().begin(), list.children().end()), 1);
}

}  // namespace
}  // namespace hw
