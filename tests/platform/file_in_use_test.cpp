/*
 * Checks that a file counts as in use only while another open descriptor refers to it, whether for
 * reading or appending, and that the check leaves nothing behind that makes a later check say yes.
 */
#include "platform/file_in_use.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/temp_folder.h"

namespace hw::platform {
namespace {

TEST(IsFileInUse, OnlyWhileAnotherDescriptorIsOpen) {
  testing::TempFolder temp;
  const std::string path = temp / "data.bin";
  EXPECT_FALSE(IsFileInUse(path));  // missing
  std::ofstream(path) << "data";
  EXPECT_FALSE(IsFileInUse(path));
  {
    std::ifstream reader(path);
    ASSERT_TRUE(reader.is_open());
    EXPECT_TRUE(IsFileInUse(path));
  }
  {
    std::ofstream writer(path, std::ios::app);
    EXPECT_TRUE(IsFileInUse(path));
  }
  EXPECT_FALSE(IsFileInUse(path));  // the check itself leaves no lease behind
}

}  // namespace
}  // namespace hw::platform
