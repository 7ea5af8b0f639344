#include "core/util/storage_name.h"

#include <gtest/gtest.h>

#include "core/util/confine.h"

namespace hw {
namespace {

TEST(StorageName, AnchoredTokenPerPathForm) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\data\\a.txt", "C_Driver/data/a.txt"},
      {"d:\\x", "d_Driver/x"},
      {"C:\\", "C_Driver/"},
      {"\\\\srv\\share\\a.txt", "NetworkFolder_srv/share/a.txt"},
      {"\\\\srv", "NetworkFolder_srv"},
      {"/home/ann/a.txt", "PosixRoot/home/ann/a.txt"},
      {"/", "PosixRoot/"},
      // Only the start carries a token: look-alike names further on stay as they are.
      {"C:\\my_Driver\\NetworkFolder_x\\a:b", "C_Driver/my_Driver/NetworkFolder_x/a:b"},
      {"/srv/C:/x", "PosixRoot/srv/C:/x"},
      // A network path glued behind a folder keeps its older name.
      {"D:\\Cloud\\\\\\srv\\x", "D_Driver/Cloud/NetworkFolder_srv/x"},
      {"relative\\x", "relative\\x"},
  };
  for (const auto& c : cases) EXPECT_EQ(MyFilePath::getDownloadPath(c.path), c.name) << c.path;
}

TEST(StorageName, RoundTripsEveryPathForm) {
  for (const char* path : {
           "C:\\data", "C:\\data\\a.txt", "C:\\", "z:\\deep\\er\\file.bin", "\\\\srv\\share", "\\\\srv\\share\\a b\\c.txt",
           "/home/ann/a.txt", "/", "/home/a\\b/c",  // a backslash inside a POSIX name
           "C:\\x_Driver\\y", "C:\\a\\NetworkFolder_b\\c", "\\\\srv\\C_Driver\\NetworkFolder_z",
           "/PosixRoot/C_Driver/NetworkFolder_q", "/tmp/NetworkFolder_", "C:\\PosixRoot"}) {
    EXPECT_EQ(MyFilePath::getUploadPath(MyFilePath::getDownloadPath(path)), path) << path;
  }
}

TEST(StorageName, ReadsBackslashNamesAndBareDrive) {
  EXPECT_EQ(MyFilePath::getUploadPath("C_Driver"), "C:\\");
  EXPECT_EQ(MyFilePath::getUploadPath("C_Driver\\data\\a.txt"), "C:\\data\\a.txt");
  EXPECT_EQ(MyFilePath::getUploadPath("NetworkFolder_srv\\share"), "\\\\srv\\share");
  EXPECT_EQ(MyFilePath::getUploadPath("PosixRoot"), "/");
  // Not a storage name: left alone rather than half-converted.
  EXPECT_EQ(MyFilePath::getUploadPath("docs/C_Driver/a"), "docs/C_Driver/a");
  EXPECT_EQ(MyFilePath::getUploadPath("CC_Driver/a"), "CC_Driver/a");
}

TEST(StorageName, DifferentOwnersTreesNeverMeet) {
  // A POSIX path must not land inside the tree of a Windows drive or share.
  EXPECT_NE(MyFilePath::getDownloadPath("/C_Driver/a"), MyFilePath::getDownloadPath("C:\\a"));
  EXPECT_NE(MyFilePath::getDownloadPath("/NetworkFolder_srv/a"), MyFilePath::getDownloadPath("\\\\srv\\a"));
}

TEST(StorageName, HostilePathsAreCaughtByConfinement) {
  for (const char* path : {"C:\\..\\..\\etc\\passwd", "/home/../../etc", "\\\\srv\\..\\..\\x", "..\\x"}) {
    EXPECT_FALSE(ConfinePath("/base", MyFilePath::getDownloadPath(path)).has_value()) << path;
  }
  EXPECT_EQ(ConfinePath("/base", MyFilePath::getDownloadPath("C:\\data\\a.txt")), "/base/C_Driver/data/a.txt");
}

}  // namespace
}  // namespace hw
