/*
 * Tests the path confinement helpers. ConfinePath either joins a relative path under a base or
 * returns no value for it. IsPathBelow decides whether a path lies strictly below a base.
 * HasSymlinkBetween is checked against real folders and links, to find links lying between a base
 * and a target.
 */
#include "core/util/confine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_folder.h"

namespace hw {
namespace {

// In the accepted cases, backslashes become slashes, a trailing slash on the base is not doubled,
// a run of three dots counts as a name, and leading dots and non-ASCII letters pass unchanged.
TEST(ConfinePath, JoinsSafeRelativePaths) {
  const struct {
    const char* base;
    const char* relative;
    const char* joined;
  } cases[] = {
      {"/base", "a.txt", "/base/a.txt"},
      {"/base/", "a/b.txt", "/base/a/b.txt"},
      {"/base", "a\\b\\c.txt", "/base/a/b/c.txt"},
      {"/", "a", "/a"},
      {"/base", "...", "/base/..."},
      {"/base", ".hidden", "/base/.hidden"},
      {"/base", "notes:draft/x:y", "/base/notes:draft/x:y"},
      {"/base", "über/ñ", "/base/über/ñ"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConfinePath(c.base, c.relative), c.joined) << c.relative;
}

TEST(ConfinePath, RejectsHostileInput) {
  // Rejected inputs: empty, absolute or drive-like paths, dot and dot-dot components, empty
  // components from doubled or trailing separators, and control characters including NUL, line
  // breaks, tab, DEL and escape.
  const std::string hostile[] = {
      "",           "/etc/passwd", "\\etc",    "C:\\windows", "c:x",      "a:b",       "..",          ".",
      "../x",       "a/../../x",   "a\\..\\x", "a/./b",       "a//b",     "a/",          "a\\",
      "a/..",       std::string("a\0b", 3),   "a\nb",      "a\rb",     "tab\there",   "del\x7f",
      "\x1b[31m",
  };
  for (const std::string& relative : hostile) {
    EXPECT_FALSE(ConfinePath("/base", relative).has_value()) << "[" << relative << "]";
  }
  // An empty base rejects even a harmless relative path.
  EXPECT_FALSE(ConfinePath("", "a").has_value());
}

// "/a/bc" is not below "/a/b" because a match must end on a separator. A path equal to the base,
// with or without a trailing slash, is not below it, and neither is a path with dot components.
TEST(IsPathBelow, OnlyStrictlyBelowOnComponentBoundary) {
  const struct {
    const char* base;
    const char* path;
    bool below;
  } cases[] = {
      {"/a/b", "/a/b/c", true},   {"/a/b/", "/a/b/c", true}, {"/a/b", "/a/b", false},
      {"/a/b", "/a/b/", false},   {"/a/b", "/a/bc", false},  {"/a/b", "/a", false},
      {"/a/b", "/a/b/../c", false}, {"/a/b", "/a/b/./c", false}, {"/", "/x", true},
      {"", "/x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPathBelow(c.base, c.path), c.below) << c.base << " " << c.path;
}

TEST(HasSymlinkBetween, FindsLinksOnTheWayAndAtTheEnd) {
  test::TempFolder temp;
  test::TempFolder elsewhere;
  std::filesystem::create_directories(temp / "real/sub");
  // The link named escape points into the other temporary folder, and file.txt points to a target
  // that is never created, so it is a dangling link.
  std::filesystem::create_directory_symlink(elsewhere.path(), temp / "escape");
  std::filesystem::create_directories(temp / "real/deeper");
  std::filesystem::create_symlink(elsewhere / "target.txt", temp / "real/deeper/file.txt");

  const std::string base = temp.path();
  EXPECT_FALSE(HasSymlinkBetween(base, temp / "real/sub/new.txt"));
  // Components that do not exist yet are not links, so a path that will be created later passes
  // the check.
  EXPECT_FALSE(HasSymlinkBetween(base, temp / "real/not/yet/made.txt"));
  EXPECT_TRUE(HasSymlinkBetween(base, temp / "escape/new.txt"));
  EXPECT_TRUE(HasSymlinkBetween(base, temp / "real/deeper/file.txt"));  // the file itself is a link
  EXPECT_TRUE(HasSymlinkBetween(base, "/etc/passwd"));                   // not below: refused alike
  EXPECT_TRUE(HasSymlinkBetween(base, temp / "real/../escape/x"));
}

TEST(HasSymlinkBetween, BaseItselfMayBeALink) {
  // The user may keep a chosen folder behind a link; only what lies below counts.
  test::TempFolder temp;
  std::filesystem::create_directory(temp / "real");
  std::filesystem::create_directory_symlink(temp / "real", temp / "chosen");
  // Here chosen is itself a link but serves as the base, so only real/a.txt below it is checked.
  EXPECT_FALSE(HasSymlinkBetween(temp / "chosen", temp / "chosen/a.txt"));
}

}  // namespace
}  // namespace hw
