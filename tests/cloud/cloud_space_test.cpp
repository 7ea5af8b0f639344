/*
 * Table test of CloudAvailableSpace. With sharing on, the offer is the smaller of MaxSpace less
 * used space and free disk less MinSpace, never below zero. MaxSpace and MinSpace are in megabytes
 * and the rest in bytes, e.g. case one gives min(100 - 30, 1000 - 10) MB = 70 MB. Unknown free
 * space (-1) or sharing off offers nothing.
 */
#include <gtest/gtest.h>

#include "cloud/cloud_space.h"

namespace hw {
namespace {

constexpr std::int64_t MB = 1048576;

struct SpaceCase {
  const char* what;
  TCloudSpaceInputs inputs;
  // Expected bytes; the second case gives min(100 - 0, 25 - 10) MB = 15 MB.
  std::int64_t available;
};

TEST(CloudSpace, OfferedSpaceFollowsTheShareSettingsAndTheDisk) {
  const SpaceCase cases[] = {
      {"plenty of disk: MaxSpace less what is used", {true, 100, 10, 1000 * MB, 30 * MB}, 70 * MB},
      {"disk nearly full: free less MinSpace", {true, 100, 10, 25 * MB, 0}, 15 * MB},
      {"free below MinSpace", {true, 100, 10, 5 * MB, 0}, 0},
      {"MaxSpace caps a big free disk", {true, 100, 0, 5000 * MB, 0}, 100 * MB},
      {"used above MaxSpace", {true, 100, 0, 5000 * MB, 150 * MB}, 0},
      {"used exactly MaxSpace", {true, 100, 0, 5000 * MB, 100 * MB}, 0},
      {"free not known (-1)", {true, 100, 0, -1, 0}, 0},
      {"sharing off grants nothing", {false, 100, 0, 5000 * MB, 0}, 0},
      {"absurd settings do not overflow", {true, INT64_MAX, INT64_MAX, 5 * MB, 0}, 0},
      {"absurd MaxSpace is capped by the disk", {true, INT64_MAX, 0, 7 * MB, 0}, 7 * MB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CloudAvailableSpace(c.inputs), c.available);
  }
}

}  // namespace
}  // namespace hw
