/*
 * Checks how the user's data and config folders follow HOME, XDG_DATA_HOME and XDG_CONFIG_HOME,
 * and that the executable path is absolute. Each case sets its variables through
 * ScopedEnvironment, which puts them back when the case ends, so cases do not leak into one
 * another or into later tests.
 */
#include "platform/user_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace hw::platform {
namespace {

// Sets (or clears, for nullopt) an environment variable and puts it back after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is saved before Apply changes it; an unset variable leaves old_ empty, so the
    // destructor unsets it again.
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnvironment() { Apply(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Points at the caller's string, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserPaths, FollowTheBaseFolderVariables) {
  const struct {
    // nullopt unsets a variable, while an empty string sets it empty, which the third case expects
    // to be handled like unset.
    std::optional<std::string> home, xdg_data, xdg_config;
    std::string data, config;
  } cases[] = {
      {"/home/ann", std::nullopt, std::nullopt, "/home/ann/.local/share/Hoardwell",
       "/home/ann/.config"},
      {"/home/ann/", "/data/", "/conf//", "/data/Hoardwell", "/conf"},
      {"/home/ann", "", "", "/home/ann/.local/share/Hoardwell", "/home/ann/.config"},
      // relative values are invalid and ignored
      {"/home/ann", "rel/data", "rel/conf", "/home/ann/.local/share/Hoardwell",
       "/home/ann/.config"},
      {"/", std::nullopt, std::nullopt, "/.local/share/Hoardwell", "/.config"},
  };
  // The three guards are destroyed in reverse order at the end of each iteration, restoring every
  // variable before the next case.
  for (const auto& c : cases) {
    ScopedEnvironment home("HOME", c.home);
    ScopedEnvironment data("XDG_DATA_HOME", c.xdg_data);
    ScopedEnvironment config("XDG_CONFIG_HOME", c.xdg_config);
    // Every case gives home a value, so dereferencing it for the failure message is defined.
    EXPECT_EQ(DefaultDataFolder(), c.data) << *c.home;
    EXPECT_EQ(UserConfigFolder(), c.config) << *c.home;
  }
}

TEST(UserPaths, WithoutHomeTheAccountFolderIsUsed) {
  ScopedEnvironment home("HOME", std::nullopt);
  ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
  const std::string folder = DefaultDataFolder();
  EXPECT_EQ(folder.front(), '/');
  // Without HOME the result is still absolute and keeps the same suffix, so some account folder
  // stands in for the home folder.
  EXPECT_TRUE(folder.ends_with("/.local/share/Hoardwell")) << folder;
}

TEST(UserPaths, ExecutablePathIsThisTestProgram) {
  const std::string path = ExecutablePath();
  EXPECT_EQ(path.front(), '/');
  // Depends on the test program being built under the name test_platform.
  EXPECT_TRUE(path.ends_with("/test_platform")) << path;
}

}  // namespace
}  // namespace hw::platform
