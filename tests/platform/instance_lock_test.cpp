#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/temp_folder.h"

namespace hw::platform {
namespace {

namespace fs = std::filesystem;

TEST(InstanceLock, IsExclusiveUntilReleased) {
  testing::TempFolder temp;
  const std::string path = temp / "instance.lock";
  {
    auto first = InstanceLock::TryAcquire(path);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Each acquisition opens the file anew, so even this process is refused.
    EXPECT_FALSE(InstanceLock::TryAcquire(path).has_value());

    InstanceLock moved = std::move(*first);
    first.reset();  // the moved-from object must not release the lock
    EXPECT_FALSE(InstanceLock::TryAcquire(path).has_value());
  }
  EXPECT_TRUE(InstanceLock::TryAcquire(path).has_value());
}

TEST(InstanceLock, FailsWhereNoFileCanBeOpened) {
  testing::TempFolder temp;
  EXPECT_FALSE(InstanceLock::TryAcquire(temp / "missing/instance.lock").has_value());
  fs::create_symlink(temp / "elsewhere", temp / "instance.lock");
  EXPECT_FALSE(InstanceLock::TryAcquire(temp / "instance.lock").has_value());
  EXPECT_FALSE(fs::exists(temp / "elsewhere"));
}

}  // namespace
}  // namespace hw::platform
