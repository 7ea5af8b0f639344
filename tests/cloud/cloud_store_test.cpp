/*
 * Drives the cloud store end to end. Commands such as CloudRecordLoading, CloudCompleteCopy,
 * CloudRecordExisting and CloudRemoveCopy post changes to a model that CloudWorld wires up. The
 * tests then wait for its queue with Settle and check totals, statuses, reader results and the
 * saved state text. A restart is simulated by saving the state text, building a new CloudWorld
 * from it and running TMyCloudFileXmlRead. Each test gets a fresh temporary folder that is also
 * the data folder, so default cloud folders and copies land in it and are removed afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "cloud/cloud_change_infos.h"
#include "cloud/cloud_copy_filing.h"
#include "cloud/cloud_default_path.h"
#include "cloud/cloud_file_control.h"
#include "cloud/cloud_paths.h"
#include "cloud/cloud_readers.h"
#include "cloud/cloud_xml_read.h"
#include "cloud_test_support.h"
#include "core/util/app_paths.h"
#include "net/registry/my_net_pc_info.h"

namespace hw {
namespace {

using cloud_test::CloudWorld;
using cloud_test::kOwnerA;
using cloud_test::kOwnerB;

// Turns a count of seconds since the epoch into the DateTime that the record commands take.
DateTime At(std::int64_t seconds) { return DateTime(std::chrono::seconds(seconds)); }
constexpr std::int64_t kJan2024 = 1704067200;

// A temporary folder that is also the data folder, so default folders land in it.
class CloudStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random suffix in the folder name keeps repeated or parallel runs from sharing a folder.
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() / ("hw_cloud_test_" + std::to_string(random()));
    std::filesystem::create_directories(root_ / "data");
    MyAppDataPath::Set((root_ / "data").string(), false);
    cloud_ = (root_ / "cloud").string();
  }
  void TearDown() override {
    // Cleared here as well, so a test that installed a stack registry and failed early leaves no
    // dangling global.
    MyNetPcInfo = nullptr;
    // The error_code overload keeps cleanup from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::int64_t UsedSpace(CloudWorld& world) {
    // Settles first so every command posted before the call is counted.
    world.Settle();
    return world.model.ReadUsedSpace();
  }
  std::int32_t FileCount(CloudWorld& world, const char* owner) {
    world.Settle();
    auto guard = world.model.LockData();
    // Returns -1 when the owner folder does not exist, so a missing owner differs from one with
    // zero files.
    const auto* pc = MyCloudFileInfoRead::ReadCloudPcFolder(world.model, *CloudOwnerKey(cloud_, owner));
    return pc == nullptr ? -1 : pc->FileCount;
  }
  std::string Status(CloudWorld& world, const char* owner, const char* source) {
    world.Settle();
    auto guard = world.model.LockData();
    // "none" when the key has no file record.
    const auto* file = MyCloudFileInfoRead::ReadCloudFile(world.model, false, *CloudCopyKey(cloud_, owner, source));
    return file == nullptr ? "none" : file->FileStatus;
  }

  std::filesystem::path root_;
  std::string cloud_;
};

TEST_F(CloudStoreTest, TreeWrittenByCommandsComesBackFromTheStateFile) {
  std::string saved;
  std::string before;
  {
    CloudWorld world;
    TMyCloudFileControl control;
    // The global control is installed only for this scope and cleared before control is destroyed.
    MyCloudFileControl = &control;
    control.AddSharePath(cloud_);
    CloudRecordLoading(cloud_, kOwnerA, "C:\\Docs\\a.txt", 1200, At(kJan2024));
    CloudCompleteCopy(cloud_, kOwnerA, "C:\\Docs\\a.txt", 1200);
    CloudRecordExisting(cloud_, kOwnerA, "C:\\Docs\\sub\\b.bin", 2000, At(kJan2024 + 61));
    // Left at Loading, so it counts in neither total: owner A has 1200 + 2000 = 3200 bytes in two
    // files.
    CloudRecordLoading(cloud_, kOwnerA, "\\\\srv\\share\\n.dat", 50, At(kJan2024 + 3));  // still arriving
    CloudRecordExisting(cloud_, kOwnerB, "/home/ann/p.jpg", 7, At(kJan2024 + 9));
    CloudRecordExisting(cloud_, kOwnerB, "/home/ann/gone.jpg", 9, At(kJan2024 + 9));
    // Removed before the dump, so "gone" must not appear and owner B holds only the 7 bytes of
    // p.jpg.
    CloudRemoveCopy(cloud_, kOwnerB, "/home/ann/gone.jpg", false);
    before = world.Dump();
    saved = world.state.Save();
    MyCloudFileControl = nullptr;
  }
  ASSERT_NE(before.find("owner AAAAAAAAAAAA us=3200 fc=2"), std::string::npos) << before;
  ASSERT_NE(before.find("owner 0123456789AB us=7 fc=1"), std::string::npos) << before;
  EXPECT_EQ(before.find("gone"), std::string::npos) << before;

  CloudWorld again(saved);
  // Reading the saved text must rebuild an identical tree, mark reading as done and ask for
  // exactly one scan of the cloud path.
  TMyCloudFileXmlRead(nullptr, &again.model).Update();
  EXPECT_EQ(again.Dump(), before) << saved;
  EXPECT_TRUE(IsCloudXmlReadCompleted.load());
  EXPECT_EQ(again.hooks.scans, std::vector<std::string>{cloud_});
  // Counting goes on from what was read: a copy read as complete is not counted twice.
  CloudCompleteCopy(cloud_, kOwnerA, "C:\\Docs\\a.txt", 1200);
  CloudCompleteCopy(cloud_, kOwnerA, "\\\\srv\\share\\n.dat", 50);
  EXPECT_EQ(UsedSpace(again), 3200 + 7 + 50);
  EXPECT_EQ(FileCount(again, kOwnerA), 3);
}

TEST_F(CloudStoreTest, ACopyIsCountedOnceHoweverItArrives) {
  CloudWorld world;
  TMyCloudFileControl().AddSharePath(cloud_);
  const char* file = "C:\\big.iso";

  // Broken off, then resumed: one "Loading" entry, nothing counted yet.
  CloudRecordLoading(cloud_, kOwnerA, file, 1000, At(kJan2024));
  // Recording the same loading copy twice keeps a single Loading entry, and nothing is counted
  // before completion.
  CloudRecordLoading(cloud_, kOwnerA, file, 1000, At(kJan2024));
  EXPECT_EQ(Status(world, kOwnerA, file), "Loading");
  EXPECT_EQ(UsedSpace(world), 0);

  CloudCompleteCopy(cloud_, kOwnerA, file, 1000);
  CloudCompleteCopy(cloud_, kOwnerA, file, 1000);  // a repeated completion
  EXPECT_EQ(Status(world, kOwnerA, file), "Loaded");
  EXPECT_EQ(UsedSpace(world), 1000);
  EXPECT_EQ(FileCount(world, kOwnerA), 1);

  // The same copy sent again at another size replaces the old one: the difference counts.
  CloudRecordLoading(cloud_, kOwnerA, file, 400, At(kJan2024 + 60));
  EXPECT_EQ(UsedSpace(world), 1000) << "the old copy stays until the new one is complete";
  CloudCompleteCopy(cloud_, kOwnerA, file, 400);
  EXPECT_EQ(UsedSpace(world), 400);
  EXPECT_EQ(FileCount(world, kOwnerA), 1);

  // An identical file already there counts at once, and once.
  CloudRecordExisting(cloud_, kOwnerA, "C:\\same.txt", 10, At(kJan2024));
  CloudRecordExisting(cloud_, kOwnerA, "C:\\same.txt", 10, At(kJan2024));
  EXPECT_EQ(Status(world, kOwnerA, "C:\\same.txt"), "Loaded");
  EXPECT_EQ(UsedSpace(world), 410);
  EXPECT_EQ(FileCount(world, kOwnerA), 2);

  // Removing a counted copy takes it off; removing a folder takes off all below.
  CloudRemoveCopy(cloud_, kOwnerA, "C:\\same.txt", false);
  EXPECT_EQ(UsedSpace(world), 400);
  // Removing the drive root "C:\\" through the model drops the remaining 400-byte copy as well,
  // leaving zero bytes and zero files.
  world.model.AddChange(std::make_unique<TCloudFileRemoveInfo>(*CloudCopyKey(cloud_, kOwnerA, "C:\\")));
  EXPECT_EQ(UsedSpace(world), 0);
  EXPECT_EQ(FileCount(world, kOwnerA), 0);

  // The state file holds the same totals.
  const std::string saved = world.state.Save();
  EXPECT_NE(saved.find("<us>0</us>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<fc>0</fc>"), std::string::npos) << saved;
}

TEST_F(CloudStoreTest, MissingValuesReadAsLoadedAndZero) {
  // Hand-written state text in which a.txt carries only a name and a size: no status, no write
  // time and no owner totals.
  const std::string text = "<bc><mcpi><cph><cn k=\"" + cloud_ + "\"><fp>" + cloud_ +
                           "</fp><cfl><cn k=\"AAAAAAAAAAAA\"><cpi>AAAAAAAAAAAA</cpi><cp><cfdl>"
                           "<cn k=\"C:\\\"><fn>C:\\</fn><cfl><cn k=\"a.txt\"><fn>a.txt</fn><fs>5</fs></cn></cfl></cn>"
                           "</cfdl></cp></cn></cfl></cn></cph></mcpi></bc>";
  CloudWorld world(text);
  TMyCloudFileXmlRead(nullptr, &world.model).Update();
  // Without a status the file reads as Loaded, yet used space and file count stay zero, so reading
  // does not recompute the totals from the files.
  EXPECT_EQ(Status(world, kOwnerA, "C:\\a.txt"), "Loaded");
  EXPECT_EQ(UsedSpace(world), 0);
  EXPECT_EQ(FileCount(world, kOwnerA), 0);
  // This reader lists only complete files (compare the Loading part.txt further down), so finding
  // a.txt shows the file is treated as complete.
  const TTempFolderInfo found = TFindCloudTempFolderInfo(*CloudCopyKey(cloud_, kOwnerA, "C:\\")).get(world.model);
  EXPECT_TRUE(found.TempFileHash.Contains("a.txt")) << "a file without status is complete: search finds it";
}

TEST_F(CloudStoreTest, CraftedStateFileEntriesCannotReachOutsideTheOwnerFolder) {
  // file builds one Loaded 1-byte entry; owner builds an owner node with one file directly at
  // owner level plus the given root folders.
  auto file = [](const char* name) {
    return std::string("<cn k=\"") + name + "\"><fn>" + name + "</fn><fs>1</fs><fss>Loaded</fss></cn>";
  };
  auto owner = [&](const char* id, const std::string& folders) {
    return std::string("<cn k=\"") + id + "\"><cpi>" + id + "</cpi><cp><cfl>" + file("at-root") + "</cfl><cfdl>" +
           folders + "</cfdl></cp></cn>";
  };
  // A "/" root holding "ok" plus entries named "..", "a/b" and a folder "..", all of which must be
  // dropped on reading.
  const std::string good_root = "<cn k=\"/\"><fn>/</fn><cfl>" + file("ok") + file("..") + file("a/b") +
                                "</cfl><cfdl><cn k=\"..\"><fn>..</fn><cfl>" + file("x") + "</cfl></cn></cfdl></cn>";
  // A folder with no root token directly under the owner.
  const std::string no_root = "<cn k=\"etc\"><fn>etc</fn><cfl>" + file("passwd") + "</cfl></cn>";
  // Three cloud paths: a relative one, one with dot segments and the real one; the real one holds
  // a sound owner and an owner whose ID has dot segments.
  const std::string text = "<bc><mcpi><cph>"
                           "<cn k=\"rel\"><fp>relative/cloud</fp><cfl>" + owner(kOwnerA, good_root) + "</cfl></cn>"
                           "<cn k=\"dots\"><fp>/tmp/../etc</fp></cn>"
                           "<cn k=\"c\"><fp>" + cloud_ + "</fp><cfl>" + owner(kOwnerA, good_root + no_root) +
                           owner("../../etc", good_root) + "</cfl></cn>"
                           "</cph></mcpi></bc>";
  CloudWorld world(text);
  TMyCloudFileXmlRead(nullptr, &world.model).Update();
  const std::string dump = world.Dump();
  auto count = [&](const std::string& word) {
    std::size_t n = 0;
    for (std::size_t at = dump.find(word); at != std::string::npos; at = dump.find(word, at + 1)) ++n;
    return n;
  };
  // Only the one sound file of the one sound owner under the one sound cloud path.
  EXPECT_EQ(count("path "), 1u) << dump;
  EXPECT_NE(dump.find("path " + cloud_ + "\n"), std::string::npos) << dump;
  EXPECT_EQ(count("owner "), 1u) << dump;
  EXPECT_EQ(count("file "), 1u) << dump;
  EXPECT_NE(dump.find("file AAAAAAAAAAAA|/|ok 1 "), std::string::npos) << dump;
}

// An empty state document must create and save the default cloud folder and ask for no scan.
TEST_F(CloudStoreTest, AnEmptyDocumentGetsTheDefaultCloudPath) {
  std::string saved;
  {
    CloudWorld world;
    TMyCloudFileXmlRead(nullptr, &world.model).Update();
    world.Settle();
    // SetUp pointed the data folder into root_, so the default folder is created inside the
    // temporary folder.
    const std::string expected = MyAppDataPath::getDefaultFolderBase() + "Hoardwell.Backup";
    EXPECT_EQ(world.model.ReadBackupCloudPath(), expected);
    EXPECT_EQ(DefaultCloudPath(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_TRUE(IsCloudXmlReadCompleted.load());
    EXPECT_TRUE(world.hooks.scans.empty()) << "nothing is scanned on a first start";
    saved = world.state.Save();
    EXPECT_NE(saved.find("<fp>" + expected + "</fp>"), std::string::npos) << saved;
  }
  CloudWorld again(saved);
  TMyCloudFileXmlRead(nullptr, &again.model).Update();
  again.Settle();
  // After a reload there is still exactly one cloud path, so the default is not added a second
  // time.
  EXPECT_EQ(again.model.ReadCloudPaths().size(), 1u);
}

TEST_F(CloudStoreTest, RemovingACopyDeletesItsFileButNeverThroughALink) {
  CloudWorld world;
  world.model.AddChange(std::make_unique<TCloudPathAddInfo>(cloud_));
  // Writes a real file at the mapped disk path so the removal has something to delete.
  const auto disk = *CloudCopyDiskPath(cloud_, kOwnerA, "/home/a.txt");
  std::filesystem::create_directories(std::filesystem::path(disk).parent_path());
  std::ofstream(disk) << "copy";
  CloudRecordExisting(cloud_, kOwnerA, "/home/a.txt", 4, At(kJan2024));
  EXPECT_TRUE(CloudRemoveCopy(cloud_, kOwnerA, "/home/a.txt"));
  EXPECT_FALSE(std::filesystem::exists(disk));
  EXPECT_EQ(Status(world, kOwnerA, "/home/a.txt"), "none");

  // An owner folder replaced by a link to somewhere else: the file there stays.
  std::filesystem::create_directories(root_ / "outside" / "PosixRoot" / "home");
  std::ofstream(root_ / "outside" / "PosixRoot" / "home" / "b.txt") << "keep";
  // Owner B's folder under the cloud is a symlink to a folder outside; the removal still reports
  // true, but the file behind the link must remain.
  std::filesystem::create_symlink(root_ / "outside", std::filesystem::path(cloud_) / kOwnerB);
  EXPECT_TRUE(CloudRemoveCopy(cloud_, kOwnerB, "/home/b.txt"));
  EXPECT_TRUE(std::filesystem::exists(root_ / "outside" / "PosixRoot" / "home" / "b.txt"));

  // An invalid owner ID or a source with dot segments makes the commands return false.
  EXPECT_FALSE(CloudRemoveCopy(cloud_, "not-an-id", "/home/a.txt"));
  EXPECT_FALSE(CloudRecordLoading(cloud_, kOwnerA, "/home/../../x", 1, At(kJan2024)));
}

TEST_F(CloudStoreTest, ReadersCopyWhatTheyAreAskedFor) {
  CloudWorld world;
  world.model.AddChange(std::make_unique<TCloudPathAddInfo>(cloud_));
  // A second cloud path whose name shares cloud_ as its prefix, to check that readers keep the two
  // apart.
  world.model.AddChange(std::make_unique<TCloudPathAddInfo>(cloud_ + "2"));
  CloudRecordExisting(cloud_, kOwnerA, "C:\\d\\done.txt", 3, At(kJan2024));
  CloudRecordLoading(cloud_, kOwnerA, "C:\\d\\part.txt", 9, At(kJan2024));
  CloudRecordLoading(cloud_, kOwnerA, "C:\\d\\e\\f.txt", 9, At(kJan2024));
  CloudRecordExisting(cloud_ + "2", kOwnerA, "/x", 1, At(kJan2024));
  CloudRecordExisting(cloud_, kOwnerB, "/y", 1, At(kJan2024));
  world.Settle();

  const std::string folder = *CloudCopyKey(cloud_, kOwnerA, "C:\\d");
  // Only done.txt is listed as a file, while folder e shows up although it holds only a Loading
  // file.
  const TTempFolderInfo loaded = TFindCloudTempFolderInfo(folder).get(world.model);
  EXPECT_EQ(loaded.TempFileHash.Count(), 1u);
  EXPECT_TRUE(loaded.TempFolderHash.Contains("e"));
  // This reader lists both files in the folder together with their status.
  const TTempCloudFolderInfo all = TFindTempCloudFolderInfo(folder).get(world.model);
  ASSERT_EQ(all.TempCloudFileHash.Count(), 2u);
  EXPECT_EQ(all.TempCloudFileHash.Find("part.txt")->FileStatus, "Loading");

  // Owner IDs under cloud_ only; the order is not fixed, so they are sorted before comparing.
  auto ids = TFindCloudPcIDList(cloud_).get(world.model);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{kOwnerB, kOwnerA}));
  // Owner A's folders under both cloud paths, in the order the paths were added.
  EXPECT_EQ(TFindCloudPcPathListInfo(kOwnerA).get(world.model),
            (std::vector<std::string>{cloud_ + "/" + kOwnerA, cloud_ + "2/" + kOwnerA}));
  EXPECT_EQ(world.model.ReadBackupCloudPath(), cloud_);
}

TEST_F(CloudStoreTest, MovingTheShareFolderTellsEveryOwnerToForgetItsItems) {
  TMyNetPcInfo registry;
  // A registry where owner A has two backup items; the pointer is cleared at the end and again in
  // TearDown.
  MyNetPcInfo = &registry;
  {
    auto guard = registry.LockData();
    TNetPcInfo* owner = registry.ReadPc(kOwnerA, true);
    ASSERT_NE(owner, nullptr);
    owner->NetPcBackupPathHash["C:\\Docs"].FullPath = "C:\\Docs";
    owner->NetPcBackupPathHash["C:\\Music"].FullPath = "C:\\Music";
  }
  CloudWorld world;
  TMyCloudFileControl control;
  control.AddSharePath(cloud_);
  CloudRecordExisting(cloud_, kOwnerA, "C:\\Docs\\a.txt", 100, At(kJan2024));
  EXPECT_EQ(UsedSpace(world), 100);

  const std::string moved = (root_ / "moved").string();
  control.ChangeSharePath(cloud_, moved);
  // Settle drains the change queue, then the wait on a Signal passed to AddNotice makes sure
  // earlier notices have been handed to the hooks before they are read.
  world.Settle();
  std::promise<void> done;
  auto ran = done.get_future();
  world.model.AddNotice(std::make_unique<cloud_test::Signal>(done));
  ASSERT_EQ(ran.wait_for(cloud_test::kHangGuard), std::future_status::ready);

  // The move keeps only the new path, drops the old used space, sends owner A one remove notice
  // per backup item, scans the new path and saves only the new path.
  EXPECT_EQ(world.model.ReadCloudPaths(), std::vector<std::string>{moved});
  EXPECT_EQ(UsedSpace(world), 0);
  std::vector<std::string> notices;
  {
    std::lock_guard lock(world.hooks.mutex);
    notices = world.hooks.notices;
  }
  std::sort(notices.begin(), notices.end());
  EXPECT_EQ(notices, (std::vector<std::string>{"AAAAAAAAAAAA C:\\Docs", "AAAAAAAAAAAA C:\\Music"}));
  EXPECT_EQ(world.hooks.scans, std::vector<std::string>{moved});
  const std::string saved = world.state.Save();
  EXPECT_EQ(saved.find("<fp>" + cloud_ + "</fp>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<fp>" + moved + "</fp>"), std::string::npos) << saved;
  MyNetPcInfo = nullptr;
}

}  // namespace
}  // namespace hw
