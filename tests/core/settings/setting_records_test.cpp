/*
 * Tests the setting record types: the offered-space arithmetic in TShareSettingInfo, whole-record
 * get and set across threads on TPcSettingInfo, and the cloud security digest. It also covers
 * selection in the account and address lists, the "domain : port" address text and the IP fallback
 * in TSettingForm. Space figures are in bytes, while MaxSpace and MinSpace are in units of kMB.
 */
#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "core/settings/cloud_safe_setting_info.h"
#include "core/settings/remote_network_setting_info.h"
#include "core/settings/setting_records.h"
#include "core/settings/share_setting_info.h"
#include "core/settings/setting_form.h"
#include "core/util/encrypt.h"

namespace hw {
namespace {

// 1024 * 1024, the byte size of one MaxSpace or MinSpace unit.
constexpr std::int64_t kMB = 1048576;

TEST(ShareSettingInfo, SpaceOfferedKeepsTheFreeReserveAndTheMaximum) {
  const TShareSettingValues share{true, "/srv/share", /*MaxSpace=*/100, /*MinSpace=*/10};
  const struct {
    const char* label;
    std::int64_t free_bytes;
    std::int64_t used;
    std::int64_t available;
  } cases[] = {
      {"plenty free, nothing used", 1000 * kMB, 0, 100 * kMB},
      {"plenty free, some used", 1000 * kMB, 30 * kMB, 70 * kMB},
      {"used beyond the maximum", 1000 * kMB, 150 * kMB, 0},
      {"disk nearly full", 25 * kMB, 0, 15 * kMB},
      {"below the reserve", 5 * kMB, 0, 0},
      {"disk not answering", -1, 0, 0},
  };
  // Each row fits min(MaxSpace − used, free − MinSpace), floored at zero. For example, 25 MB free
  // with a 10 MB reserve gives 15 MB, and 30 MB used of a 100 MB maximum gives 70 MB. A negative
  // free figure gives zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(TShareSettingInfo::AvailableSpace(share, c.free_bytes, c.used), c.available);
  }
  // Here the hard disk figure is free bytes minus the reserve: 25 − 10 = 15 MB, and 5 MB free
  // falls below the reserve and gives 0.
  EXPECT_EQ(TShareSettingInfo::HardDiskAvailableSpace(share, 25 * kMB), 15 * kMB);
  EXPECT_EQ(TShareSettingInfo::HardDiskAvailableSpace(share, 5 * kMB), 0);
  // A computer that does not share offers nothing, however much room it has.
  TShareSettingValues not_sharing = share;
  not_sharing.IsShare = false;
  EXPECT_EQ(TShareSettingInfo::AvailableSpace(not_sharing, 1000 * kMB, 0), 0);
}

TEST(ShareSettingInfo, AbsurdValuesDoNotOverflow) {
  const TShareSettingValues huge{true, "/", std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min()};
  const std::int64_t free_bytes = 1000 * kMB;
  // MaxSpace at the int64 maximum and MinSpace at the minimum would overflow plain subtraction.
  // The expected answer is simply all the free bytes, even with used at the minimum.
  EXPECT_EQ(TShareSettingInfo::AvailableSpace(huge, free_bytes, 0), free_bytes);
  EXPECT_EQ(TShareSettingInfo::AvailableSpace(huge, free_bytes, std::numeric_limits<std::int64_t>::min()),
            free_bytes);
}

TEST(SettingRecords, ReadersNeverSeeAHalfWrittenRecord) {
  TPcSettingInfo pc;
  const TPcSettingValues first{"AAAAAAAAAAAA", "alpha", "10.0.0.1", "1111"};
  const TPcSettingValues second{"BBBBBBBBBBBB", "beta-with-a-longer-name", "192.168.100.200", "22222"};
  pc.set(first);
  // The writer alternates two records whose every field differs, while the reader checks that each
  // get returns all four fields of one record. Any mix counts as torn.
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i) pc.set(i % 2 == 0 ? second : first);
  });
  int torn = 0;
  for (int i = 0; i < 20000; ++i) {
    const TPcSettingValues seen = pc.get();
    const bool whole = (seen.PcID == first.PcID && seen.PcName == first.PcName && seen.LanIp == first.LanIp &&
                        seen.LanPort == first.LanPort) ||
                       (seen.PcID == second.PcID && seen.PcName == second.PcName && seen.LanIp == second.LanIp &&
                        seen.LanPort == second.LanPort);
    if (!whole) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0);
}

TEST(CloudSafeSettingInfo, DigestOnlyWhenTheSecurityIDIsOn) {
  TCloudSafeSettingInfo cloud;
  // With the security ID off the digest is empty; with it on, the digest is EncodeMD5String of the
  // ID number.
  cloud.set({false, "1234"});
  EXPECT_EQ(cloud.getCloudIDNumMD5(), "");
  cloud.set({true, "1234"});
  EXPECT_EQ(cloud.getCloudIDNumMD5(), MyEncrypt::EncodeMD5String("1234"));
}

TEST(RemoteNetworkSettings, SelectionMarksExactlyTheNamedEntries) {
  TStandardNetworkSettingInfo accounts;
  accounts.set({{{"a", "1", false}, {"b", "2", true}, {"a", "3", false}}});
  // getAccount matches names case-sensitively and returns the first match, so "a" gives password
  // 1.
  EXPECT_EQ(accounts.getSelected()->AccountName, "b");
  EXPECT_EQ(accounts.getAccount("a")->Password, "1");
  EXPECT_FALSE(accounts.getAccount("A").has_value());

  // SetSelected marks every row with that name, both "a" rows here, and clears the rest. An empty
  // name leaves none selected.
  accounts.SetSelected("a");
  const auto list = accounts.get().RemoteAccountList;
  EXPECT_TRUE(list[0].IsSelected);
  EXPECT_FALSE(list[1].IsSelected);
  EXPECT_TRUE(list[2].IsSelected);
  accounts.SetSelected("");
  EXPECT_FALSE(accounts.getSelected().has_value());

  TAdvanceNetworkSettingInfo addresses;
  addresses.set({{{"h", "1", false}, {"h", "2", false}}});
  // Addresses are selected by domain and port together, so only the row with port 2 is marked.
  addresses.SetSelected("h", "2");
  EXPECT_EQ(addresses.getSelected()->Port, "2");
  EXPECT_FALSE(addresses.getInternet("h", "3").has_value());
}

TEST(RemoteNetworkSettings, AddressTextSplitsIntoExactlyTwoPieces) {
  EXPECT_EQ(InternetAddressText("host", "80"), "host : 80");
  const auto parsed = ParseInternetAddressText("host : 80");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->Domain, "host");
  EXPECT_EQ(parsed->Port, "80");
  // Parsing needs exactly one " : " separator with a non-empty domain. A bare colon, a third part,
  // an empty domain or no separator all fail.
  for (const char* bad : {"host:80", "host : 80 : 1", " : 80", "host", ""}) {
    EXPECT_FALSE(ParseInternetAddressText(bad).has_value()) << bad;
  }
}

TEST(SettingForm, SelectedAddressFallsBackToTheFirst) {
  TSettingForm form;
  // With no items the result is empty. An index outside the items, 2 or -1, falls back to the
  // first item.
  EXPECT_EQ(form.SelectedIp(), "");
  form.cbbIPItems = {"192.168.1.5", "10.0.0.2"};
  form.cbbIP = 1;
  EXPECT_EQ(form.SelectedIp(), "10.0.0.2");
  form.cbbIP = 2;
  EXPECT_EQ(form.SelectedIp(), "192.168.1.5");
  form.cbbIP = -1;
  EXPECT_EQ(form.SelectedIp(), "192.168.1.5");
}

}  // namespace
}  // namespace hw
