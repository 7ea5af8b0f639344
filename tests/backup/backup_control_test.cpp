/*
 * Exercises TMyBackupFileControl against a BackupWorld and a temporary folder tree. One test
 * checks that each entry point refuses bad input with a readable message. Another checks that
 * "Back Up Now" runs one pass at a time and that an online notice queues its own pass. A third
 * drives the control commands through ControlDispatcher, before and after the gate is opened, and
 * checks that replies never carry the password.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "backup/backup_control_requests.h"
#include "backup/backup_face_infos.h"
#include "backup/backup_file_control.h"
#include "backup_test_support.h"

namespace hw {
namespace {

using backup_test::BackupWorld;
using backup_test::TempTree;

class BackupControlTest : public ::testing::Test {
 protected:
  // A nullopt count leaves CopyCount unset in the request, so the control applies whatever it uses
  // when no count is given.
  TBackupControlResult Add(const std::string& path, std::optional<int> copies = std::nullopt) {
    TBackupAddRequest request;
    request.FullPath = path;
    request.CopyCount = copies;
    return control_.AddBackupPath(request);
  }

  BackupWorld world_;
  TempTree tree_;
  TMyBackupFileControl control_;
};

TEST_F(BackupControlTest, EntryPointsRefuseWhatTheyCannotDoWithAClearMessage) {
  tree_.Write("docs/a", 1);
  tree_.Write("other/b", 1);
  // "link" is a directory symlink to docs, and docs then becomes the only backup item for every
  // case below.
  std::filesystem::create_directory_symlink(tree_.Path("docs"), tree_.Path("link"));
  ASSERT_TRUE(Add(tree_.Path("docs")).Ok());

  TBackupAddRequest encrypted;
  encrypted.FullPath = tree_.Path("other");
  encrypted.EncryptionGiven = true;
  encrypted.IsEncrypt = true;
  struct Case {
    TBackupControlResult result;
    std::string message_part;
  };
  // The array initializers run in order, so each call sees the state left by the calls before it;
  // none of them is meant to succeed. "docs/../other" is refused even though it would resolve to a
  // real folder.
  const Case cases[] = {
      {Add("relative/path"), "Not an absolute path"},
      {Add(tree_.Path("docs/../other")), "Not an absolute path"},
      {Add(tree_.Path("missing")), "No folder or file at"},
      {Add(tree_.Path("link")), "symbolic link"},
      {Add(tree_.Path("other"), 0), "between 1 and 100"},
      {Add(tree_.Path("other"), 101), "between 1 and 100"},
      {control_.AddBackupPath(encrypted), "needs a password"},
      {Add(tree_.Path("docs")), "is already a backup item"},
      {Add(tree_.Path("docs") + "/"), "is already a backup item"},
      {Add(tree_.Path("docs/a")), "lies inside the backup item " + tree_.Path("docs")},
      {Add(tree_.Path()), "contains the backup item " + tree_.Path("docs")},
      {control_.RemoveBackupPath(tree_.Path("other")), "is not a backup item"},
      {control_.ReSetBackupCopyCount(tree_.Path("docs"), 0), "between 1 and 100"},
      {control_.ReSetBackupCopyCount(tree_.Path("other"), 2), "is not a backup item"},
      {control_.DisableBackupPath(tree_.Path("docs/a")), "is not a backup item"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(c.result.Error.find(c.message_part), std::string::npos)
        << "expected \"" << c.message_part << "\", got \"" << c.result.Error << "\"";
  }
  // After settling, the model still holds one summary, which shows that none of the refused calls
  // added an item.
  world_.Settle();
  EXPECT_EQ(world_.model.ReadBackupPathSummaries().size(), 1u);

  // A removed item frees its place at once, before the model has caught up.
  ASSERT_TRUE(control_.RemoveBackupPath(tree_.Path("docs")).Ok());
  EXPECT_TRUE(Add(tree_.Path()).Ok());
}

TEST_F(BackupControlTest, BackUpNowRunsOnePassAtATimeAndAComputerOnlineWaitsItsTurn) {
  // The click fails while there is no item at all. After an item with 2 copies is added and
  // scanned, the button is enabled.
  EXPECT_FALSE(control_.BackupNowClick().Ok());  // no item yet
  ASSERT_TRUE(Add(tree_.Path(), 2).Ok());
  world_.ScanAll();
  ASSERT_TRUE(world_.backup_now.IsEnabled());

  ASSERT_TRUE(control_.BackupNowClick().Ok());
  // A second click during the pass is refused, and the online notice is held back: after the
  // click's own scan, nothing else is queued.
  EXPECT_NE(control_.BackupNowClick().Error.find("A backup pass is running"), std::string::npos);
  control_.PcOnlineNotice("CCCCCCCCCCCC");
  world_.Settle();
  world_.Scan().ScanNext();  // the "Back Up Now" scan
  EXPECT_FALSE(world_.Scan().getNextScanPathInfo());

  // The pass ends: the computer that came online gets its pass instead of freeing the button.
  MyBackupFileFace->AddChange(std::make_unique<TBackupTvBackupStopInfo>());
  world_.Settle();
  const auto next = world_.Scan().getNextScanPathInfo();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->ScanType, "PcOnline");
  EXPECT_TRUE(world_.backup_now.IsBusy());
  MyBackupFileFace->AddChange(std::make_unique<TBackupTvBackupStopInfo>());
  world_.Settle();
  EXPECT_TRUE(world_.backup_now.IsEnabled());
}

TEST_F(BackupControlTest, TheControlInterfaceAddsListsAndShowsWithoutEchoingThePassword) {
  tree_.Write("sub/f.txt", 5);
  control::ControlDispatcher dispatcher;
  RegisterBackupControlCommands(dispatcher);
  // Commands fail until BackupControlGate is opened with a control.
  EXPECT_EQ(dispatcher.Dispatch(control::MakeRequest("backup_list"))["error"], "Network backup is not running");
  BackupControlGate().Open(control_);

  const auto added = dispatcher.Dispatch(control::MakeRequest(
      "backup_add", {{"path", tree_.Path()}, {"copies", 2}, {"encrypt", true}, {"password", "hunter2"}}));
  ASSERT_EQ(added["ok"], true) << added.dump();
  EXPECT_EQ(added["type"], "Folder");
  EXPECT_EQ(added.dump().find("hunter2"), std::string::npos);
  world_.ScanAll();

  const auto list = dispatcher.Dispatch(control::MakeRequest("backup_list"));
  ASSERT_EQ(list["items"].size(), 1u) << list.dump();
  EXPECT_EQ(list["items"][0]["status"], "Normal");
  EXPECT_EQ(list["items"][0]["files"], 1);
  EXPECT_EQ(list["items"][0]["size"], 5);
  EXPECT_EQ(list["items"][0]["encrypted"], true);
  EXPECT_EQ(list["items"][0]["row"]["text"], tree_.Path() + " (Encrypted)");
  EXPECT_EQ(list.dump().find("hunter2"), std::string::npos);

  const auto folder = dispatcher.Dispatch(control::MakeRequest("backup_show", {{"path", tree_.Path("sub")}}));
  ASSERT_EQ(folder["ok"], true) << folder.dump();
  ASSERT_EQ(folder["rows"].size(), 1u);
  EXPECT_EQ(folder["rows"][0]["path"], tree_.Path("sub/f.txt"));
  EXPECT_EQ(folder["rows"][0]["status"], "Incompleted");

  const auto file = dispatcher.Dispatch(control::MakeRequest("backup_show", {{"path", tree_.Path("sub/f.txt")}}));
  ASSERT_EQ(file["ok"], true) << file.dump();
  EXPECT_EQ(file["kind"], "file");
  EXPECT_EQ(file["size"], 5);

  // A path outside every item is refused, as is a copy count sent as the string "2" rather than a
  // number.
  EXPECT_EQ(dispatcher.Dispatch(control::MakeRequest("backup_show", {{"path", "/elsewhere"}}))["ok"], false);
  EXPECT_EQ(dispatcher.Dispatch(control::MakeRequest("backup_copies", {{"path", tree_.Path()}, {"copies", "2"}}))["ok"],
            false);
  BackupControlGate().Close();
}

}  // namespace
}  // namespace hw
