// The default access rules answered by the peer registry: which addresses
// stand for a known computer.
#include <gtest/gtest.h>

#include "net/registry/my_net_pc_info.h"
#include "transfer/engine/transfer_access_rules.h"

namespace hw {
namespace {

class DefaultAccessRules : public ::testing::Test {
 protected:
  void SetUp() override {
    MyNetPcInfo = &registry_;
    auto guard = registry_.LockData();
    registry_.ReadPc("0A0B0C0D0E0F", true)->Ip = "127.0.0.3";
    registry_.ReadPc("1A1B1C1D1E1F", true)->Ip = "192.168.1.5";
  }
  void TearDown() override { MyNetPcInfo = nullptr; }

  TMyNetPcInfo registry_;
};

TEST_F(DefaultAccessRules, AConnectionMustComeFromAnAddressOfTheComputerItNames) {
  const auto rules = MakeDefaultAccessRules();
  struct Case {
    const char* pc_id;
    const char* from;
    bool allowed;
  };
  const Case cases[] = {
      {"0A0B0C0D0E0F", "127.0.0.3", true},
      {"0A0B0C0D0E0F", "127.0.0.1", false},  // another loopback address is another computer
      {"0A0B0C0D0E0F", "192.168.1.5", false},
      {"1A1B1C1D1E1F", "192.168.1.5", true},
      {"1A1B1C1D1E1F", "192.168.1.6", false},
      {"1A1B1C1D1E1F", "127.0.0.1", false},
      {"2A2B2C2D2E2F", "127.0.0.1", false},  // unknown
      {"0A0B0C0D0E0F", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules.IsPeerAddress(c.pc_id, c.from), c.allowed) << c.pc_id << " from " << c.from;
  }
  // Nobody may read another owner's copies until that is built with its proof.
  EXPECT_FALSE(rules.OtherOwnerCopyAccess(TTransferRestoreReqMsg{}));
}

}  // namespace
}  // namespace hw
