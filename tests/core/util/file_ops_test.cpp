/*
 * Exercises the helpers for file metadata, renaming, deletion, folder creation, hiding and
 * exploring against real files in per-test temporary folders. Each test builds its tree with
 * WriteFile and std::filesystem, calls one helper, then inspects the disk directly. The assertions
 * therefore describe on-disk effects, including that symbolic links are handled as entries of
 * their own rather than followed.
 */
#include "core/util/file_ops.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_folder.h"

namespace hw {
namespace {

namespace fs = std::filesystem;

// Writes in binary mode so the size checks see exactly the given bytes. The stream is a temporary,
// so the file is closed and flushed before the next statement runs.
void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

TEST(FileInfo, SizeAndTimeOfFilesOnly) {
  test::TempFolder temp;
  WriteFile(temp / "a.bin", std::string(1234, 'x'));
  fs::create_directory(temp / "folder");
  fs::create_symlink(temp / "a.bin", temp / "link");

  // Only regular files report a size: a folder, a symlink to the 1234-byte file and a missing path
  // all give 0.
  EXPECT_EQ(MyFileInfo::getFileSize(temp / "a.bin"), 1234);
  EXPECT_EQ(MyFileInfo::getFileSize(temp / "folder"), 0);
  EXPECT_EQ(MyFileInfo::getFileSize(temp / "link"), 0);  // a link is not followed
  EXPECT_EQ(MyFileInfo::getFileSize(temp / "missing"), 0);

  // Uses a whole-second time, so the comparison after the round trip through the file system can
  // be exact.
  const DateTime stamp =
      DateTime{std::chrono::sys_days{std::chrono::year{2012} / 3 / 15}} + std::chrono::hours{6} + std::chrono::seconds{7};
  ASSERT_TRUE(MyFileSetTime::SetTime(temp / "a.bin", stamp));
  EXPECT_EQ(MyFileInfo::getFileLastWriteTime(temp / "a.bin"), stamp);
  // Setting a time on a missing file must fail without creating the file as a side effect.
  EXPECT_FALSE(MyFileSetTime::SetTime(temp / "missing", stamp));
  EXPECT_FALSE(fs::exists(temp / "missing"));
}

// A missing file reports the current UTC time, so the result must fall between two NowUtc readings
// taken around the call.
TEST(FileInfo, MissingFileTimeIsNowInUtc) {
  const DateTime before = NowUtc();
  const DateTime time = MyFileInfo::getFileLastWriteTime("/nonexistent/hw/file");
  EXPECT_GE(time, before);
  EXPECT_LE(time, NowUtc());
}

// Windows paths split at the last backslash or at a drive colon, while POSIX paths split only at
// slashes, so a colon inside a POSIX name stays. A bare root is returned whole.
TEST(FileInfo, FileNameOfEitherForm) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\a\\b.txt", "b.txt"}, {"C:b.txt", "b.txt"}, {"C:\\", "C:\\"},       {"\\\\srv\\s\\f", "f"},
      {"/home/a/b.txt", "b.txt"}, {"/home/a/b:c.txt", "b:c.txt"}, {"/", "/"}, {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyFileInfo::getFileName(c.path), c.name) << c.path;
}

// The counter goes before the last dot of the final component only. Dots in folder names do not
// count, and a leading-dot name such as .profile is treated as having no extension.
TEST(Rename, NumberGoesBeforeTheExtension) {
  const struct {
    const char* name;
    int n;
    const char* renamed;
  } cases[] = {
      {"report.doc", 2, "report(2).doc"},
      {"archive.tar.gz", 1, "archive.tar(1).gz"},
      {"noext", 3, "noext(3)"},
      {".profile", 1, ".profile(1)"},
      {"/home/a.b/file", 1, "/home/a.b/file(1)"},
      {"C:\\x.y\\file", 1, "C:\\x.y\\file(1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyRename::getFileName(c.name, c.n), c.renamed) << c.name;
}

// Because a(1).txt is already taken, the existing a.txt must move to a(2).txt, the first free
// number, with its content intact. A missing file gives false.
TEST(Rename, MovesTheOldFileToTheFirstFreeNumber) {
  test::TempFolder temp;
  WriteFile(temp / "a.txt", "current");
  WriteFile(temp / "a(1).txt", "older");
  ASSERT_TRUE(MyRename::RenameExist(temp / "a.txt"));
  EXPECT_FALSE(fs::exists(temp / "a.txt"));
  std::ifstream moved(temp / "a(2).txt");
  std::string content;
  moved >> content;
  EXPECT_EQ(content, "current");
  EXPECT_FALSE(MyRename::RenameExist(temp / "missing.txt"));
}

// The folder link and the file link inside the doomed tree must be removed as entries while the
// outside file survives. symlink_status is used so that a dangling link would still count as
// existing.
TEST(FolderDelete, DeleteDirRemovesLinksButNeverTheirTargets) {
  test::TempFolder temp;
  test::TempFolder outside;
  WriteFile(outside / "keep.txt", "precious");
  fs::create_directories(temp / "doomed/sub/deeper");
  WriteFile(temp / "doomed/a.txt", "x");
  WriteFile(temp / "doomed/sub/deeper/b.txt", "y");
  fs::create_directory_symlink(outside.path(), temp / "doomed/sub/link_to_folder");
  fs::create_symlink(outside / "keep.txt", temp / "doomed/link_to_file");

  EXPECT_TRUE(MyFolderDelete::DeleteDir(temp / "doomed"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp / "doomed")));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));

  fs::create_directory_symlink(outside.path(), temp / "top_link");
  // Deleting through a trailing slash must remove the link itself, not the contents of the folder
  // it points to.
  EXPECT_TRUE(MyFolderDelete::DeleteDir(temp / "top_link/"));  // the slash must not lead inside
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
  EXPECT_FALSE(MyFolderDelete::DeleteDir(temp / "missing"));
}

// After f.txt is deleted, the emptied folders c and b are removed while walking upwards. Folder a
// still holds keep.txt, so it stays.
TEST(FolderDelete, FileDeleteRemovesEmptiedFoldersUpwards) {
  test::TempFolder temp;
  fs::create_directories(temp / "a/b/c");
  WriteFile(temp / "a/keep.txt", "x");
  WriteFile(temp / "a/b/c/f.txt", "x");

  EXPECT_TRUE(MyFolderDelete::FileDelete(temp / "a/b/c/f.txt"));
  EXPECT_FALSE(fs::exists(temp / "a/b"));
  EXPECT_TRUE(fs::exists(temp / "a/keep.txt"));  // "a" is not empty: the walk stops there
  EXPECT_FALSE(MyFolderDelete::FileDelete(temp / "a/missing.txt"));
}

TEST(FolderDelete, FileDeleteStopsAtTheChosenFolder) {
  test::TempFolder temp;
  fs::create_directories(temp / "cloud/owner/x");
  WriteFile(temp / "cloud/owner/x/f.txt", "x");

  // The second argument bounds the upward walk: owner and x are removed, but cloud stays even
  // though it is now empty.
  EXPECT_TRUE(MyFolderDelete::FileDelete(temp / "cloud/owner/x/f.txt", temp / "cloud"));
  EXPECT_FALSE(fs::exists(temp / "cloud/owner"));
  EXPECT_TRUE(fs::exists(temp / "cloud"));  // empty now, but the user chose it
}

TEST(FolderDelete, FileDeleteRemovesALinkNotItsTarget) {
  test::TempFolder temp;
  test::TempFolder outside;
  fs::create_directory(outside / "target");
  WriteFile(outside / "target/keep.txt", "x");
  fs::create_directory(temp / "holder");
  fs::create_directory_symlink(outside / "target", temp / "holder/link");

  // Deleting a directory symlink removes only the link entry and leaves the target's contents in
  // place.
  EXPECT_TRUE(MyFolderDelete::FileDelete(temp / "holder/link", temp.path()));
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp / "holder/link")));
  EXPECT_TRUE(fs::exists(outside / "target/keep.txt"));
}

// A dot file counts as a child, and a missing folder has no children.
TEST(FolderDelete, IsExistChild) {
  test::TempFolder temp;
  EXPECT_FALSE(MyFolderDelete::IsExistChild(temp.path()));
  WriteFile(temp / ".hidden", "");
  EXPECT_TRUE(MyFolderDelete::IsExistChild(temp.path()));
  EXPECT_FALSE(MyFolderDelete::IsExistChild(temp / "missing"));
}

TEST(CreateFolder, MakesTheFilesFolderWithParents) {
  test::TempFolder temp;
  // Only the parent folders are created, not the file itself. Creation fails when a parent is a
  // regular file or when the path has no folder part.
  EXPECT_TRUE(MyCreateFolder::IsCreate(temp / "x/y/z/file.txt"));
  EXPECT_TRUE(fs::is_directory(temp / "x/y/z"));
  EXPECT_FALSE(fs::exists(temp / "x/y/z/file.txt"));
  WriteFile(temp / "plain", "");
  EXPECT_FALSE(MyCreateFolder::IsCreate(temp / "plain/sub/file.txt"));
  EXPECT_FALSE(MyCreateFolder::IsCreate("file_without_folder.txt"));
}

// Hide succeeds on an existing file and fails on a missing one. OperFolder is expected to report
// false for an existing folder.
TEST(HideAndExplore, NoOpsThatReportHonestly) {
  test::TempFolder temp;
  WriteFile(temp / "f", "");
  EXPECT_TRUE(MyHideFile::Hide(temp / "f"));
  EXPECT_FALSE(MyHideFile::Hide(temp / "missing"));
  EXPECT_FALSE(MyExplore::OperFolder(temp.path()));
}

}  // namespace
}  // namespace hw
