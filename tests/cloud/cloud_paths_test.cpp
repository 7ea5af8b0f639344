/*
 * Checks the pure path functions that place a peer's backed-up file under a cloud folder. Each
 * accepted source maps both to a disk path and to a model key below the cloud path and owner ID,
 * and both map back to the same owner and original-form key. Sources, owner IDs, disk paths and
 * keys that are malformed or could point outside the owner folder must give an empty optional
 * instead of a path. Owner paths also split into a root element plus names and join back.
 */
#include <gtest/gtest.h>

#include "cloud/cloud_paths.h"

namespace hw {
namespace {

constexpr const char* kCloud = "/srv/cloud";
constexpr const char* kOwner = "AAAAAAAAAAAA";

// One accepted source. The disk form swaps the drive, share or POSIX root for a token folder and
// uses forward slashes, while the key keeps the source text unchanged.
struct MappedCase {
  const char* source;
  const char* disk;  // below kCloud/kOwner
  const char* key;   // below kCloud/kOwner
};

TEST(CloudPaths, EveryFormOfSourceMapsToADiskFileAndKeyAndBack) {
  const MappedCase cases[] = {
      {"C:\\Docs\\a.txt", "C_Driver/Docs/a.txt", "C:\\Docs\\a.txt"},
      {"d:\\x", "d_Driver/x", "d:\\x"},
      {"\\\\srv\\share\\a.txt", "NetworkFolder_srv/share/a.txt", "\\\\srv\\share\\a.txt"},
      {"/home/ann/a.txt", "PosixRoot/home/ann/a.txt", "/home/ann/a.txt"},
      {"/home/ann/dir/", "PosixRoot/home/ann/dir", "/home/ann/dir"},
      {"/NetworkFolder_x/C_Driver", "PosixRoot/NetworkFolder_x/C_Driver", "/NetworkFolder_x/C_Driver"},
  };
  // Both expected forms begin with the cloud path, the owner ID and a slash, so each case spells
  // only the part below them.
  const std::string owner_dir = std::string(kCloud) + "/" + kOwner + "/";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const auto disk = CloudCopyDiskPath(kCloud, kOwner, c.source);
    ASSERT_TRUE(disk.has_value());
    EXPECT_EQ(*disk, owner_dir + c.disk);
    const auto key = CloudCopyKey(kCloud, kOwner, c.source);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(*key, owner_dir + c.key);

    // Round trip: the key and the disk path must each recover the same owner and original-form
    // key, e.g. "C_Driver/Docs/a.txt" leads back to "C:\\Docs\\a.txt".
    const auto from_key = SplitCloudKey(kCloud, *key);
    ASSERT_TRUE(from_key.has_value());
    EXPECT_EQ(*from_key, (TCloudCopyName{kOwner, c.key}));
    const auto from_disk = CloudCopyFromDiskPath(kCloud, *disk);
    ASSERT_TRUE(from_disk.has_value());
    EXPECT_EQ(*from_disk, (TCloudCopyName{kOwner, c.key}));
  }
}

TEST(CloudPaths, SourcesThatCouldLeaveTheOwnerFolderAreRefused) {
  // Each entry is empty or relative, or has dot segments, doubled or mixed separators, a control
  // character or a drive that is not a letter, so both mappings must refuse it.
  const char* refused[] = {
      "",
      "relative\\a.txt",
      "relative/a.txt",
      "C:x.txt",
      "C:\\a\\..\\..\\..\\etc\\passwd",
      "C:\\a\\.\\b",
      "/home/../../etc/passwd",
      "/home//a",
      "/a/b\\..\\..\\c",  // a backslash would nest on disk where the model does not
      "C:\\a/../b",
      "\\\\\\srv\\a",
      "\\\\..\\a",
      "\\\\",
      "/a/b\x01",
      "1:\\a",
  };
  for (const char* source : refused) {
    SCOPED_TRACE(source);
    EXPECT_FALSE(CloudCopyDiskPath(kCloud, kOwner, source).has_value());
    EXPECT_FALSE(CloudCopyKey(kCloud, kOwner, source).has_value());
  }
}

TEST(CloudPaths, OnlyWellFormedOwnerIdsNameAFolder) {
  // The accepted IDs here are twelve upper-case letters or digits; lower-case, short, long or
  // path-like IDs are refused for both the disk path and the owner key.
  const char* refused[] = {"", "aaaaaaaaaaaa", "AAAA", "AAAAAAAAAAAAA", "../AAAAAAAAA", "AAAAAA/AAAAA", "..", "/etc"};
  for (const char* owner : refused) {
    SCOPED_TRACE(owner);
    EXPECT_FALSE(CloudCopyDiskPath(kCloud, owner, "/home/a").has_value());
    EXPECT_FALSE(CloudOwnerKey(kCloud, owner).has_value());
  }
  EXPECT_EQ(CloudOwnerKey(kCloud, "0123456789AB"), std::string(kCloud) + "/0123456789AB");
}

TEST(CloudPaths, DiskNamesThatAreNoCopyDoNotMapBack) {
  const char* refused[] = {
      "/srv/other/AAAAAAAAAAAA/PosixRoot/a",   // another folder
      "/srv/cloud2/AAAAAAAAAAAA/PosixRoot/a",  // a sibling with the same prefix
      "/srv/cloud/bad/PosixRoot/a",            // no computer ID
      "/srv/cloud/AAAAAAAAAAAA/Docs/a.txt",    // no root token
      "/srv/cloud/AAAAAAAAAAAA/PosixRoot/../x",
  };
  for (const char* disk : refused) {
    SCOPED_TRACE(disk);
    EXPECT_FALSE(CloudCopyFromDiskPath(kCloud, disk).has_value());
  }
  // The owner folder itself names the owner alone.
  EXPECT_EQ(CloudCopyFromDiskPath(kCloud, "/srv/cloud/AAAAAAAAAAAA"), (TCloudCopyName{kOwner, ""}));
}

TEST(CloudPaths, KeysOutsideTheCloudPathOrWithForgedPartsAreNotSplit) {
  EXPECT_FALSE(SplitCloudKey(kCloud, "/srv/cloudX/AAAAAAAAAAAA/C:\\a").has_value());
  EXPECT_FALSE(SplitCloudKey(kCloud, "/srv/cloud").has_value());
  EXPECT_FALSE(SplitCloudKey(kCloud, "/srv/cloud/AAAAAAAAAAAA/C:\\a\\..\\b").has_value());
  EXPECT_FALSE(SplitCloudKey(kCloud, "/srv/cloud/nope/C:\\a").has_value());
  // A trailing slash on the cloud path or on the key is tolerated and yields the owner with an
  // empty key.
  EXPECT_EQ(SplitCloudKey("/srv/cloud/", "/srv/cloud/AAAAAAAAAAAA/"), (TCloudCopyName{kOwner, ""}));
}

TEST(CloudPaths, OwnerPathsSplitIntoRootAndNames) {
  using V = std::vector<std::string>;
  // A drive root keeps its trailing backslash ("C:\\"), a share root does not ("\\\\srv"), and
  // joining adds a separator only after a root that lacks one.
  EXPECT_EQ(SplitOwnerPath("C:\\Docs\\a.txt"), (V{"C:\\", "Docs", "a.txt"}));
  EXPECT_EQ(SplitOwnerPath("\\\\srv\\share"), (V{"\\\\srv", "share"}));
  EXPECT_EQ(SplitOwnerPath("/"), (V{"/"}));
  EXPECT_EQ(JoinOwnerPath({"\\\\srv", "share", "x"}), "\\\\srv\\share\\x");
  EXPECT_EQ(JoinOwnerPath({"C:\\"}), "C:\\");
  EXPECT_EQ(JoinOwnerPath({"/", "a"}), "/a");
}

}  // namespace
}  // namespace hw
