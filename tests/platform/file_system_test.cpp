/*
 * Checks the platform file helpers on real files in a temporary folder: listing a folder,
 * describing one path, setting write times, replacing a file atomically, making folders, and
 * checking and changing permissions. In these tests a symlink is reported, removed or replaced as
 * the link itself rather than followed, and SetMode refuses one. Times are compared in whole
 * seconds.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/temp_folder.h"

namespace hw::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

void WriteText(const std::string& path, const std::string& text) {
  // The stream closes at the end of the statement, so the file is complete before the next step
  // reads it.
  std::ofstream(path, std::ios::binary) << text;
}

// Returns nullptr when no entry has that name, since the listing order is not checked.
const DirEntry* Find(const std::vector<DirEntry>& entries, const std::string& name) {
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&name](const DirEntry& e) { return e.name == name; });
  return it == entries.end() ? nullptr : &*it;
}

TEST(ListDirectory, ReportsEachKindWithoutFollowingLinks) {
  TempFolder temp;
  WriteText(temp / "file.txt", "hello");
  fs::create_directory(temp / "folder");
  WriteText(temp / "folder/inner.txt", "x");
  // One link to a folder and one whose target does not exist.
  fs::create_directory_symlink(temp / "folder", temp / "link");
  fs::create_symlink(temp / "nowhere", temp / "dangling");
  // A whole-second time, so it compares exactly after being written and read back.
  const FileTime when{std::chrono::seconds{1'600'000'000}};
  ASSERT_TRUE(SetLastWriteTime(temp / "file.txt", when));

  std::vector<DirEntry> entries;
  ASSERT_TRUE(ListDirectory(temp.path(), entries));

  ASSERT_EQ(entries.size(), 4u);  // no "." or "..", nothing from inside the link
  const DirEntry* file = Find(entries, "file.txt");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->kind, EntryKind::File);
  EXPECT_EQ(file->size, 5);
  EXPECT_EQ(file->last_write, when);
  ASSERT_NE(Find(entries, "folder"), nullptr);
  EXPECT_EQ(Find(entries, "folder")->kind, EntryKind::Directory);
  // A folder reports size 0, not the size of what it holds.
  EXPECT_EQ(Find(entries, "folder")->size, 0);
  ASSERT_NE(Find(entries, "link"), nullptr);
  // Both links report as Symlink, including the one whose target does not exist.
  EXPECT_EQ(Find(entries, "link")->kind, EntryKind::Symlink);
  ASSERT_NE(Find(entries, "dangling"), nullptr);
  EXPECT_EQ(Find(entries, "dangling")->kind, EntryKind::Symlink);
}

TEST(ListDirectory, FailsWhenThereIsNoFolderToList) {
  TempFolder temp;
  WriteText(temp / "file.txt", "x");
  fs::create_directory_symlink(temp / "missing", temp / "dangling");
  // A missing path, a regular file and a link to a missing folder all fail instead of giving an
  // empty list.
  for (const std::string& path : {temp / "missing", temp / "file.txt", temp / "dangling"}) {
    std::vector<DirEntry> entries;
    EXPECT_FALSE(ListDirectory(path, entries)) << path;
  }
}

TEST(StatPath, DescribesTheLinkItselfAndDropsSubSeconds) {
  TempFolder temp;
  WriteText(temp / "file.txt", "abc");
  fs::create_directory_symlink(temp.path(), temp / "link");
  // 900 ms past a whole second; StatPath must report the time cut down to that second, not rounded
  // up.
  const auto precise = std::chrono::sys_seconds{std::chrono::seconds{1'700'000'000}} +
                       std::chrono::milliseconds{900};
  fs::last_write_time(temp / "file.txt", std::chrono::file_clock::from_sys(precise));

  const auto file = StatPath(temp / "file.txt");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->name, "file.txt");
  EXPECT_EQ(file->size, 3);
  EXPECT_EQ(file->last_write, FileTime{std::chrono::seconds{1'700'000'000}});

  const auto link = StatPath(temp / "link");
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->kind, EntryKind::Symlink);
  // IsDirectory looks at the link itself, so a link to a folder is not a folder, while PathExists
  // still sees the link.
  EXPECT_FALSE(IsDirectory(temp / "link"));
  EXPECT_TRUE(PathExists(temp / "link"));
  EXPECT_FALSE(StatPath(temp / "missing").has_value());
}

TEST(SetLastWriteTime, KeepsTimesBeforeAndAfterTheEpoch) {
  TempFolder temp;
  WriteText(temp / "file.txt", "x");
  // A time one day before the epoch, the epoch itself, and one beyond the range of a signed 32-bit
  // count must each come back exactly.
  for (const std::int64_t seconds : {-86'400LL, 0LL, 4'102'444'800LL}) {
    const FileTime when{std::chrono::seconds{seconds}};
    ASSERT_TRUE(SetLastWriteTime(temp / "file.txt", when));
    EXPECT_EQ(StatPath(temp / "file.txt")->last_write, when) << seconds;
  }
  // A missing file fails rather than being created.
  EXPECT_FALSE(SetLastWriteTime(temp / "missing", FileTime{}));
}

TEST(AtomicReplaceFile, WritesNewContentWithModeAndLeavesNoTemporaryFile) {
  TempFolder temp;
  const std::string path = temp / "state.xml";
  ASSERT_TRUE(AtomicReplaceFile(path, "first", 0600));
  // The second, larger write replaces both the first content and its mode.
  ASSERT_TRUE(AtomicReplaceFile(path, std::string(100'000, 'z'), 0640));

  EXPECT_EQ(ReadWholeFile(path), std::string(100'000, 'z'));
  // Mode 0640 is owner read and write plus group read.
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::vector<DirEntry> entries;
  ASSERT_TRUE(ListDirectory(temp.path(), entries));
  // Only the target remains, so no temporary file from either write is left.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "state.xml");
}

TEST(AtomicReplaceFile, ReplacesALinkInsteadOfWritingThroughIt) {
  TempFolder temp;
  WriteText(temp / "target.txt", "target");
  fs::create_symlink(temp / "target.txt", temp / "link.txt");

  // A new regular file takes the link's place and the target keeps its content.
  ASSERT_TRUE(AtomicReplaceFile(temp / "link.txt", "new"));
  EXPECT_TRUE(IsRegularFile(temp / "link.txt"));
  EXPECT_EQ(ReadWholeFile(temp / "link.txt"), "new");
  EXPECT_EQ(ReadWholeFile(temp / "target.txt"), "target");
}

TEST(AtomicReplaceFile, FailureLeavesEverythingAsItWas) {
  TempFolder temp;
  WriteText(temp / "plain", "plain");
  fs::create_directory(temp / "busy");
  WriteText(temp / "busy/child", "child");

  // The parent is a file, so nothing can be written.
  EXPECT_FALSE(AtomicReplaceFile(temp / "plain/state.xml", "new"));
  EXPECT_EQ(ReadWholeFile(temp / "plain"), "plain");
  // The temporary file is written, but the rename over a folder fails.
  EXPECT_FALSE(AtomicReplaceFile(temp / "busy", "new"));
  // The folder and its content are still there after the failed rename.
  EXPECT_EQ(ReadWholeFile(temp / "busy/child"), "child");

  std::vector<DirEntry> entries;
  ASSERT_TRUE(ListDirectory(temp.path(), entries));
  // Only plain and busy remain.
  EXPECT_EQ(entries.size(), 2u) << "a temporary file was left behind";
}

TEST(MakeDirectories, CreatesParentsAndFailsOverAFile) {
  TempFolder temp;
  // Doubled and trailing slashes are accepted, and a folder that already exists counts as success.
  EXPECT_TRUE(MakeDirectories(temp / "a/b//c/"));
  EXPECT_TRUE(IsDirectory(temp / "a/b/c"));
  EXPECT_TRUE(MakeDirectories(temp / "a/b/c"));  // already there

  WriteText(temp / "file", "x");
  // A file in the way fails whether it is a parent or the target itself.
  EXPECT_FALSE(MakeDirectories(temp / "file/sub"));
  EXPECT_FALSE(MakeDirectories(temp / "file"));
}

TEST(IsWritableDirectory, OnlyForExistingFolders) {
  TempFolder temp;
  WriteText(temp / "file", "x");
  EXPECT_TRUE(IsWritableDirectory(temp.path()));
  EXPECT_FALSE(IsWritableDirectory(temp / "file"));
  EXPECT_FALSE(IsWritableDirectory(temp / "missing"));
}

TEST(RemoveFile, RemovesTheLinkNotItsTarget) {
  TempFolder temp;
  WriteText(temp / "target", "x");
  fs::create_symlink(temp / "target", temp / "link");
  EXPECT_TRUE(RemoveFile(temp / "link"));
  EXPECT_FALSE(PathExists(temp / "link"));
  EXPECT_TRUE(IsRegularFile(temp / "target"));
  // Reading through the link path gives no value, so the link is gone rather than emptied.
  EXPECT_FALSE(ReadWholeFile(temp / "link").has_value());
}

TEST(SetMode, RefusesLinks) {
  TempFolder temp;
  WriteText(temp / "target", "x");
  fs::permissions(temp / "target", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(temp / "target", temp / "link");
  // The link is refused even for 0777; the target's mode set above stays until the next line
  // changes it.
  EXPECT_FALSE(SetMode(temp / "link", 0777));
  EXPECT_TRUE(SetMode(temp / "target", 0640));
  EXPECT_EQ(fs::status(temp / "target").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace hw::platform
