/*
 * Checks the text-only path helpers that handle Windows drive paths, \\server\share paths and
 * POSIX paths side by side, along with string splitting, wildcard masks, parent-child tests and a
 * few queries against the real file system. The separator a path uses decides how the other
 * helpers read it. Most tables therefore mix both forms and include bare roots, trailing
 * separators, colons in POSIX names and relative paths.
 */
#include "core/util/path_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/util/split_text.h"
#include "temp_folder.h"

namespace hw {
namespace {

// A drive letter, a leading double backslash, or backslashes with no slash present select the
// backslash form. A leading slash, or any slash elsewhere, selects the forward form, so a\b/c and
// /home/a\b read as POSIX.
TEST(PathForm, SeparatorFollowsTheFormOfThePath) {
  const struct {
    const char* path;
    char separator;
  } cases[] = {
      {"/home/ann", '/'},   {"C:\\a", '\\'},  {"c:", '\\'},       {"\\\\srv\\share", '\\'},
      {"data\\a.txt", '\\'}, {"data/a.txt", '/'}, {"a\\b/c", '/'}, {"name", '/'},
      {"/home/a\\b", '/'},  // a POSIX name may hold a backslash
  };
  for (const auto& c : cases) EXPECT_EQ(MyFilePath::getSeparator(c.path), c.separator) << c.path;
}

// An empty path stays empty instead of becoming a bare separator, and a path that already ends in
// its separator is not given a second one.
TEST(PathText, GetPathAddsTheOwnSeparatorOnce) {
  EXPECT_EQ(MyFilePath::getPath(""), "");
  EXPECT_EQ(MyFilePath::getPath("C:\\a"), "C:\\a\\");
  EXPECT_EQ(MyFilePath::getPath("C:\\a\\"), "C:\\a\\");
  EXPECT_EQ(MyFilePath::getPath("/home/a"), "/home/a/");
  EXPECT_EQ(MyFilePath::getPath("/"), "/");
  EXPECT_EQ(MyFilePath::getPath("\\\\srv\\share"), "\\\\srv\\share\\");
}

// For a share, the root is \\srv alone, so the share name counts as the first folder below it. A
// relative path has an empty root and keeps its whole text when the root is cut.
TEST(PathText, ComponentHelpersOnBothForms) {
  const struct {
    const char* path;
    const char* last_folder;
    const char* cut_last;
    const char* root;
    const char* cut_root;
  } cases[] = {
      {"C:\\a\\b", "b", "C:\\a", "C:\\", "a\\b"},
      {"C:\\a\\b\\", "b", "C:\\a", "C:\\", "a\\b\\"},
      {"C:\\a", "a", "C:\\", "C:\\", "a"},
      {"C:\\", "", "C:\\", "C:\\", ""},
      {"\\\\srv\\share\\x", "x", "\\\\srv\\share", "\\\\srv", "share\\x"},
      {"\\\\srv\\share", "share", "\\\\srv", "\\\\srv", "share"},
      {"\\\\srv", "srv", "\\\\srv", "\\\\srv", ""},
      {"/home/ann/a.txt", "a.txt", "/home/ann", "/", "home/ann/a.txt"},
      {"/home", "home", "/", "/", "home"},
      {"/home/ann/", "ann", "/home", "/", "home/ann/"},
      {"/", "", "/", "/", ""},
      {"/home/a:b", "a:b", "/home", "/", "home/a:b"},  // ":" is a plain character here
      {"rel/x", "x", "rel", "", "rel/x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MyString::GetLastFolder(c.path), c.last_folder) << c.path;
    EXPECT_EQ(MyString::CutLastFolder(c.path), c.cut_last) << c.path;
    EXPECT_EQ(MyString::GetRootFolder(c.path), c.root) << c.path;
    EXPECT_EQ(MyString::CutRootFolder(c.path), c.cut_root) << c.path;
  }
}

// Repeated cutting must reach the root and then return the root unchanged, which is what ends the
// loop. The cap of ten steps stops a cut that never settles from hanging the test.
TEST(PathText, CutLastFolderReachesTheRootAndStays) {
  for (const char* start : {"C:\\a\\b\\c", "/usr/share/doc/x", "\\\\srv\\share\\a\\b"}) {
    std::string path = start;
    int steps = 0;
    while (MyString::CutLastFolder(path) != path && steps < 10) {
      path = MyString::CutLastFolder(path);
      ++steps;
    }
    EXPECT_EQ(path, MyString::GetRootFolder(start)) << start;
    EXPECT_LT(steps, 10) << start;
  }
}

TEST(StringText, SearchesAndCuts) {
  // GetBeforeStr uses the first occurrence of the separator and GetAfterStr the last. A text
  // without the separator yields an empty string.
  EXPECT_EQ(MyString::GetBeforeStr("|", "pc1|C:\\a|b"), "pc1");
  EXPECT_EQ(MyString::GetBeforeStr("|", "none"), "");
  EXPECT_EQ(MyString::GetAfterStr("|", "pc1|C:\\a|b"), "b");
  EXPECT_EQ(MyString::GetAfterStr("|", "none"), "");
  // GetLastPos gives the index of the last match, 4 for "ab" in "abcab". It gives 0 when there is
  // no match or the needle is empty.
  EXPECT_EQ(MyString::GetLastPos("ab", "abcab"), 4u);
  EXPECT_EQ(MyString::GetLastPos("x", "abc"), 0u);
  EXPECT_EQ(MyString::GetLastPos("", "abc"), 0u);
  EXPECT_EQ(MyString::CutStartStr("/home/", "/home/ann"), "ann");
  // A prefix or suffix longer than the text gives an empty string rather than an error.
  EXPECT_EQ(MyString::CutStartStr("longer than s", "short"), "");
  EXPECT_EQ(MyString::CutStopStr(".txt", "a.txt"), "a");
  EXPECT_EQ(MyString::CutStopStr("toolong", "a"), "");
}

// Empty pieces from doubled, leading or trailing delimiters are dropped and spaces inside pieces
// are kept. An empty delimiter returns the whole text as one piece.
TEST(SplitText, KeepsNonEmptyPiecesInOrder) {
  using List = std::vector<std::string>;
  EXPECT_EQ(MySplitStr::getList("a--b", "-"), (List{"a", "b"}));
  EXPECT_EQ(MySplitStr::getList("-a-", "-"), (List{"a"}));
  EXPECT_EQ(MySplitStr::getList("a, b,,c", ","), (List{"a", " b", "c"}));
  EXPECT_EQ(MySplitStr::getList("x||y", "||"), (List{"x", "y"}));
  EXPECT_EQ(MySplitStr::getList("", "-"), List{});
  EXPECT_EQ(MySplitStr::getList("abc", ""), (List{"abc"}));

  // A list of drive strings, each ended by NUL, with an extra NUL closing the list. An index past
  // the last entry gives an empty string.
  const std::string drives("C:\\\0D:\\\0\0", 9);
  EXPECT_EQ(MySplitStr::GetDriveString(drives, 0), "C:\\");
  EXPECT_EQ(MySplitStr::GetDriveString(drives, 1), "D:\\");
  EXPECT_EQ(MySplitStr::GetDriveString(drives, 2), "");
}

// Matching ignores case, also for non-ASCII letters, and ? takes one whole character such as ä.
// Sets accept ranges, ! negation and a trailing literal -. A reversed range, an unclosed [ or an
// empty [] matches nothing.
TEST(MatchMask, WildcardsSetsAndCase) {
  const struct {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {
      {"report.doc", "*.doc", true},   {"report.DOC", "*.doc", true},   {"report.docx", "*.doc", false},
      {"a.txt", "?.txt", true},        {"ab.txt", "?.txt", false},      {"", "*", true},
      {"", "?", false},                {"abc", "a*c", true},            {"ac", "a*c", true},
      {"abxbc", "a*bc", true},         {"abcb", "a*bc", false},         {"file1", "file[0-9]", true},
      {"fileA", "file[0-9]", false},   {"fileA", "file[!0-9]", true},   {"Q", "[a-z]", true},
      {"b", "[abc]", true},            {"-", "[a-]", true},             {"ä.txt", "?.txt", true},
      {"ÄRGER", "är*", true},          {"ПРИВЕТ", "привет", true},       {"x", "[z-a]", false},
      {"x", "[x", false},              {"x", "[]", false},              {"*", "[*]", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MyMatchMask::Check(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

TEST(MatchMask, ManyStarsStayFast) {
  // Back-tracking per star would take exponential time here.
  const std::string name(2000, 'a');
  // A 2000-character name against fifteen stars must finish quickly in both the failing and the
  // matching case.
  EXPECT_FALSE(MyMatchMask::Check(name, "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(MyMatchMask::Check(name, "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*"));
}

// A child must continue the parent at a separator, so /a/bc is not inside /a/b, and it must start
// with the parent rather than merely contain it. Equal paths, with a trailing separator on either
// side, count only for CheckEqualsOrChild. Comparison is case-sensitive here, and an empty parent
// contains nothing.
TEST(MatchMask, ChildIsAWholeComponentPrefix) {
  const struct {
    const char* child;
    const char* parent;
    bool child_of;
    bool equal_or_child;
  } cases[] = {
      {"/a/b/c", "/a/b", true, true},
      {"/a/bc", "/a/b", false, false},
      {"/a/b", "/a/b", false, true},
      {"/a/b/", "/a/b", false, true},
      {"/a/b", "/a/b/", false, true},
      {"/x/a/b/c", "/a/b", false, false},  // containing is not enough
      {"/A/b/c", "/a/b", false, false},
      {"/a", "/", true, true},
      {"C:\\a\\b", "C:\\a", true, true},
      {"C:\\ab", "C:\\a", false, false},
      {"C:\\a", "C:\\", true, true},
      {"\\\\srv\\s\\x", "\\\\srv\\s", true, true},
      {"/a", "", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MyMatchMask::CheckChild(c.child, c.parent), c.child_of) << c.child << " in " << c.parent;
    EXPECT_EQ(MyMatchMask::CheckEqualsOrChild(c.child, c.parent), c.equal_or_child) << c.child << " in " << c.parent;
  }
}

// Two leading backslashes mark a network folder. A made-up share is reported as not existing.
TEST(NetworkFolder, RecognisedByTwoBackslashes) {
  EXPECT_TRUE(MyNetworkFolderUtil::IsNetworkFolder("\\\\srv\\share"));
  EXPECT_FALSE(MyNetworkFolderUtil::IsNetworkFolder("\\srv"));
  EXPECT_FALSE(MyNetworkFolderUtil::IsNetworkFolder("C:\\a"));
  EXPECT_FALSE(MyNetworkFolderUtil::NetworkFolderExist("\\\\srv\\share"));
}

// A folder with an entry reports a child. An empty folder, a file, a symlink to a full folder and
// a missing path do not. NetworkFolderExist also answers true for an ordinary existing local
// folder.
TEST(PathText, HasChildOnlyForNonEmptyRealFolders) {
  test::TempFolder temp;
  std::filesystem::create_directory(temp / "empty");
  std::filesystem::create_directory(temp / "full");
  std::ofstream(temp / "full/a.txt") << "x";
  std::filesystem::create_directory_symlink(temp / "full", temp / "link");
  EXPECT_FALSE(MyFilePath::getHasChild(temp / "empty"));
  EXPECT_TRUE(MyFilePath::getHasChild(temp / "full"));
  EXPECT_FALSE(MyFilePath::getHasChild(temp / "full/a.txt"));
  EXPECT_FALSE(MyFilePath::getHasChild(temp / "link"));
  EXPECT_FALSE(MyFilePath::getHasChild(temp / "missing"));
  EXPECT_TRUE(MyNetworkFolderUtil::NetworkFolderExist(temp / "full"));
}

// The POSIX root counts as a drive. A Windows drive path, an empty text and a plain subfolder of
// the temporary folder do not.
TEST(Driver, RootIsADriveAndOtherFoldersAreNot) {
  EXPECT_TRUE(MyDriver::IsDriver("/"));
  EXPECT_FALSE(MyDriver::IsDriver("C:\\"));
  EXPECT_FALSE(MyDriver::IsDriver(""));
  test::TempFolder temp;
  EXPECT_FALSE(MyDriver::IsDriver(temp.path() + "/not_a_mount"));
}

}  // namespace
}  // namespace hw
