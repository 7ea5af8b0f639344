// The tests' temporary folder (one implementation for every test folder).
#pragma once

#include "platform/temp_folder.h"

namespace hw::test {
using TempFolder = platform::testing::TempFolder;
}  // namespace hw::test
