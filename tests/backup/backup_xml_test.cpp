/*
 * Checks how network backup's model is written to the state file and read back from it. The round
 * trip builds items in one BackupWorld, saves the in-memory state text, starts a second world from
 * that text, posts the reader command and compares text dumps of the two models. Other tests start
 * from hand-written state text to see which stored entries the reader keeps. The last tests post
 * write commands straight to the state file's queue and inspect the stored tree those commands
 * leave.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "backup/backup_file_control.h"
#include "backup/backup_handles.h"
#include "backup/backup_info_read.h"
#include "backup/backup_xml.h"
#include "backup/backup_xml_read.h"
#include "backup_test_support.h"
#include "core/process/process_flags.h"
#include "core/util/number_text.h"

namespace hw {
namespace {

using backup_test::BackupWorld;
using backup_test::kHolderA;
using backup_test::kHolderB;
using backup_test::TempTree;

// Everything the model holds that a restart must bring back, as text.
std::string DumpModel(TMyBackupFileInfo& model) {
  // The model's lock is held for the whole walk, so no worker changes the trees while they are
  // printed.
  auto guard = model.LockData();
  std::ostringstream out;
  for (const auto& [path, item] : model.BackupPathInfoHash) {
    out << "item " << item->FullPath << " " << item->PathType << " copies=" << item->CopyCount
        << " enc=" << item->IsEncrypt << " pw=" << item->Password << " hint=" << item->PasswordHint
        << " space=" << item->FolderSpace << " files=" << item->FileCount << "\n";
    for (const auto& [pc, owner] : item->BackupPathCopyOwnerHash) {
      out << "  owner " << pc << " " << owner.OwnerSpace << " " << owner.OwnerFileCount << "\n";
    }
    // Folders are walked with an explicit stack, starting at the item's root folder, and every
    // file and subfolder is printed with its full path.
    std::vector<std::pair<std::string, const TBackupFolderInfo*>> folders{{item->FullPath, item->BackupFolderInfo.get()}};
    std::vector<std::string> lines;
    while (!folders.empty()) {
      auto [folder_path, folder] = folders.back();
      folders.pop_back();
      // Only folders with a parent print a write time, so the root folder's line carries none.
      lines.push_back("  folder " + folder_path + " " + std::to_string(folder->FileSize) + " " +
                      std::to_string(folder->FileCount) + " " + std::string(BackupStatusText(folder->BackupStatus)) +
                      (folder->Parent ? " t=" + std::to_string(folder->LastWriteTime.time_since_epoch().count()) : ""));
      for (const auto& file : folder->BackupFileHash) {
        std::string line = "  file " + MyBackupInfoRead::NodePath(*item, *file) + " " + std::to_string(file->FileSize) +
                           " t=" + std::to_string(file->LastWriteTime.time_since_epoch().count()) + " " +
                           std::string(BackupStatusText(file->BackupStatus));
        for (const auto& copy : file->CopyInfoHash) line += " " + copy.CopyOwner + ":" + std::string(CopyStatusText(copy.CopyStatus));
        lines.push_back(line);
      }
      for (const auto& sub : folder->BackupFolderHash) {
        folders.emplace_back(MyBackupInfoRead::NodePath(*item, *sub), sub.get());
      }
    }
    // Lines within each item are sorted, so hash order does not decide whether two dumps match.
    std::sort(lines.begin(), lines.end());
    for (const auto& line : lines) out << line << "\n";
  }
  return out.str();
}

std::string ReadBack(BackupWorld& world) {
  // Reading runs as a command, and Settle lets it and the commands it posts finish before the
  // dump.
  TMyBackupXmlRead().Update();
  world.Settle();
  return DumpModel(world.model);
}

TEST(BackupPersistence, ItemsTreesAndCopiesComeBackAfterARestart) {
  TempTree tree;
  tree.Write("docs/a.txt", 1200);
  tree.Write("docs/sub/b.bin", 2000);
  tree.Write("single.dat", 7);
  std::string saved;
  std::string before;
  {
    BackupWorld world;
    TMyBackupFileControl control;
    TBackupAddRequest encrypted;
    encrypted.FullPath = tree.Path("docs");
    encrypted.CopyCount = 2;
    encrypted.EncryptionGiven = true;
    encrypted.IsEncrypt = true;
    encrypted.Password = "s3cret pass";
    encrypted.PasswordHint = "the usual";
    ASSERT_TRUE(control.AddBackupPath(encrypted).Ok());
    ASSERT_TRUE(control.AddBackupPath(tree.Path("single.dat")).Ok());
    world.ScanAll();
    // Two loaded copies are recorded: a.txt with holder A and single.dat with holder B, each at
    // its full size.
    TBackupCopyLoadedAddHandle(tree.Path("docs/a.txt"), kHolderA, 1200).Update();
    TBackupCopyLoadedAddHandle(tree.Path("single.dat"), kHolderB, 7).Update();
    // The upload side records an interrupted copy so.
    TBackupCopyAddHandle(tree.Path("docs/sub/b.bin"), kHolderB, TCopyStatus::Offline).Update();
    // The offline copy's resume position, 500, is written to the state file directly and comes
    // back below as the upload's position.
    world.state.Front()->AddChange(
        std::make_unique<TBackupOfflineCopyAddXml>(tree.Path("docs/sub/b.bin"), kHolderB, "Offline", 500));
    world.Settle();
    // The dump is taken after Settle so every posted command has reached the model, and the save
    // writes what those commands posted.
    before = DumpModel(world.model);
    saved = world.state.Save();
  }
  // The password is stored enciphered only.
  EXPECT_EQ(saved.find("s3cret pass"), std::string::npos);

  BackupWorld restarted(saved);
  // The flag is process-wide, and clearing it first shows that this read is what set it.
  IsBackupXmlReadCompleted = false;
  EXPECT_EQ(ReadBack(restarted), before);
  EXPECT_TRUE(IsBackupXmlReadCompleted);
  ASSERT_EQ(restarted.hooks.offline_uploads.size(), 1u);
  const TBackupOfflineUpload& upload = restarted.hooks.offline_uploads[0];
  EXPECT_EQ(upload.PcID, kHolderB);
  EXPECT_EQ(upload.FilePath, tree.Path("docs/sub/b.bin"));
  EXPECT_EQ(upload.Position, 500);
  // The file size comes from the stored tree, since b.bin was written with 2000 bytes.
  EXPECT_EQ(upload.FileSize, 2000);
  // The start-up scan of every item is queued after the trees.
  const auto next = restarted.Scan().getNextScanPathInfo();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->ScanType, "AppStart");
}

// A hand-written state file: what other versions may have left.
std::string StateWith(const std::string& items) { return "<bc><mbi><bph>" + items + "</bph></mbi></bc>"; }

// Builds a stored file node keyed by its name, with the write time held as a day count and the
// copies placed in its list.
std::string FileEntry(const std::string& name, const std::string& size, const std::string& copies) {
  return "<cn k=\"" + name + "\"><fn>" + name + "</fn><fs>" + size + "</fs><lwt>45000.5</lwt><bcl>" + copies +
         "</bcl></cn>";
}

// An empty status leaves the status element out, and extra adds further children such as a
// position.
std::string CopyEntry(const std::string& owner, const std::string& status, const std::string& extra = {}) {
  return "<cn k=\"" + owner + "\"><co>" + owner + "</co>" + (status.empty() ? "" : "<cs>" + status + "</cs>") +
         extra + "</cn>";
}

TEST(BackupPersistence, StoredCopyStatesOtherThanLoadedAndOfflineAreNoCopies) {
  // Of these six copies, the reader keeps only the Loaded and Offline ones whose owners have the
  // expected form. The Loading, missing and unknown states are dropped, and so is the owner "not
  // an id" even though it is Loaded.
  const std::string copies = CopyEntry("AAAAAAAAAAA1", "Loaded") + CopyEntry("AAAAAAAAAAA2", "Loading") +
                             CopyEntry("AAAAAAAAAAA3", "") + CopyEntry("AAAAAAAAAAA4", "Bogus") +
                             CopyEntry("AAAAAAAAAAA5", "Offline", "<pt>500</pt>") + CopyEntry("not an id", "Loaded");
  BackupWorld world(StateWith("<cn k=\"/d\"><fp>/d</fp><pt>Folder</pt><cc>3</cc><fs>2000</fs><pfc>1</pfc><bf><bfl>" +
                              FileEntry("a", "2000", copies) + "</bfl></bf></cn>"));
  const std::string dump = ReadBack(world);
  EXPECT_NE(dump.find("file /d/a 2000"), std::string::npos) << dump;
  EXPECT_NE(dump.find("AAAAAAAAAAA1:Loaded"), std::string::npos) << dump;
  EXPECT_NE(dump.find("AAAAAAAAAAA5:Offline"), std::string::npos) << dump;
  for (const char* absent : {"AAAAAAAAAAA2", "AAAAAAAAAAA3", "AAAAAAAAAAA4", "not an id"}) {
    EXPECT_EQ(dump.find(absent), std::string::npos) << absent;
  }
  // The Offline copy is also reported as an offline upload that resumes at its stored position.
  ASSERT_EQ(world.hooks.offline_uploads.size(), 1u);
  EXPECT_EQ(world.hooks.offline_uploads[0].Position, 500);
  // The item's space is read from its stored fs value, 2000.
  EXPECT_EQ(world.model.ReadBackupSpace(), 2000);
}

TEST(BackupPersistence, AMissingCopyCountTakesTheDefaultAndIsWrittenBack) {
  BackupWorld world(StateWith("<cn k=\"/d\"><fp>/d</fp><pt>Folder</pt><bf/></cn>"));
  // The constructor set a copy count of 1. Changing it to 3 before the read means the missing cc
  // takes 3.
  world.Settings().BackupFileSafe.set({3, 0, 0, 0});
  ReadBack(world);
  EXPECT_EQ(world.model.ReadCopyCount("/d"), 3);
  pugi::xml_document saved;
  // The reader also posted the default to the state file, so the saved item now holds cc 3.
  ASSERT_TRUE(saved.load_string(world.state.Save().c_str()));
  EXPECT_STREQ(saved.select_node("/bc/mbi/bph/cn/cc").node().text().get(), "3");
}

TEST(BackupPersistence, NamesThatLeaveTheirFolderAreNotRead) {
  // The names .. and x/../../etc, and the folder .. together with its file, are skipped, so only
  // ok is read.
  BackupWorld world(StateWith("<cn k=\"/d\"><fp>/d</fp><pt>Folder</pt><cc>1</cc><bf><bfl>" + FileEntry("..", "1", "") +
                              FileEntry("x/../../etc", "1", "") + FileEntry("ok", "1", "") +
                              "</bfl><bfdl><cn k=\"..\"><fn>..</fn><bfl>" + FileEntry("evil", "1", "") +
                              "</bfl></cn></bfdl></bf></cn>"));
  const std::string dump = ReadBack(world);
  EXPECT_NE(dump.find("file /d/ok"), std::string::npos);
  EXPECT_EQ(dump.find("etc"), std::string::npos);
  EXPECT_EQ(dump.find("evil"), std::string::npos);
}

TEST(BackupPersistence, AFileItemKeepsItsFileInTheRootList) {
  // For a File item, the file sits in the root folder's list under its own name, and the dump
  // names it by the item path itself.
  BackupWorld world(StateWith("<cn k=\"/d/f.txt\"><fp>/d/f.txt</fp><pt>File</pt><cc>1</cc><bf><bfl>" +
                              FileEntry("f.txt", "9", CopyEntry(kHolderA, "Loaded")) + "</bfl></bf></cn>"));
  const std::string dump = ReadBack(world);
  EXPECT_NE(dump.find("file /d/f.txt 9"), std::string::npos) << dump;
  // One Loaded copy meets the stored copy count of 1, so the file reads as Completed.
  EXPECT_NE(dump.find("Completed"), std::string::npos) << dump;

  // Removing the item path's file empties the list.
  world.state.Front()->AddChange(std::make_unique<TBackupFileRemoveXml>("/d/f.txt"));
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_string(world.state.Save().c_str()));
  EXPECT_FALSE(saved.select_node("/bc/mbi/bph/cn/bf/bfl/cn"));
}

TEST(BackupPersistence, XmlCommandsKeepTheStoredTreeInStep) {
  BackupWorld world(StateWith("<cn k=\"/a\"><fp>/a</fp><pt>Folder</pt><cc>1</cc><bf/></cn>"
                              "<cn k=\"/a/b\"><fp>/a/b</fp><pt>Folder</pt><cc>1</cc><bf/></cn>"));
  auto post = [&](ChangePtr command) { world.state.Front()->AddChange(std::move(command)); };
  // The day count 45000.25 is converted to a time here, and that time is stored as lwt and
  // compared after parsing it back.
  const DateTime time = FromDayCount(45000.25);
  // The second argument marks a folder, so /a/x/y is created as nested folders, and f, 42 bytes,
  // then goes into its file list.
  post(std::make_unique<TBackupFileAddXml>("/a/x/y", true, 0, time));
  post(std::make_unique<TBackupFileAddXml>("/a/x/y/f", false, 42, time));
  // /a/x/same is added first as a file and then as a folder, and the removal below leaves neither.
  post(std::make_unique<TBackupFileAddXml>("/a/x/same", false, 1, time));
  post(std::make_unique<TBackupFileAddXml>("/a/x/same", true, 0, time));
  // /a/b/inner lies inside both items; it is stored under /a/b, and /a gets no folder b.
  post(std::make_unique<TBackupFileAddXml>("/a/b/inner", false, 5, time));
  post(std::make_unique<TBackupCopyAddXml>("/a/x/y/f", kHolderA, "Loaded"));
  post(std::make_unique<TBackupCopyAddXml>("/a/b/inner", kHolderA, "Loaded"));
  post(std::make_unique<TBackupCopyAddXml>("/a/b/inner", kHolderB, "Loaded"));
  // Holder A's copies are removed from every file below /a, which includes the file of the /a/b
  // item.
  post(std::make_unique<TBackupFolderCopyRemoveXml>("/a", kHolderA));
  post(std::make_unique<TBackupFileRemoveXml>("/a/x/same"));
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_string(world.state.Save().c_str()));

  const auto outer = saved.select_node("/bc/mbi/bph/cn[@k='/a']/bf").node();
  const auto inner = saved.select_node("/bc/mbi/bph/cn[@k='/a/b']/bf").node();
  // The longest item takes the file; a folder deletion takes the same-named file too.
  EXPECT_TRUE(inner.select_node("bfl/cn[@k='inner']"));
  EXPECT_FALSE(outer.select_node("bfdl/cn[@k='b']"));
  const auto f = outer.select_node("bfdl/cn[@k='x']/bfdl/cn[@k='y']/bfl/cn[@k='f']").node();
  ASSERT_TRUE(f);
  EXPECT_STREQ(f.child("fs").text().get(), "42");
  // The stored write time parses back to the exact time that was posted.
  EXPECT_EQ(FromDayCount(*ParseNumber(f.child("lwt").text().get())), time);
  EXPECT_FALSE(outer.select_node("bfdl/cn[@k='x']/bfl/cn[@k='same']"));
  EXPECT_FALSE(outer.select_node("bfdl/cn[@k='x']/bfdl/cn[@k='same']"));
  // Holder A's copies went from both items below "/a"; B's stayed.
  EXPECT_FALSE(f.select_node("bcl/cn"));
  EXPECT_FALSE(inner.select_node("bfl/cn/bcl/cn[@k='AAAAAAAAAAAA']"));
  EXPECT_TRUE(inner.select_node("bfl/cn/bcl/cn[@k='BBBBBBBBBBBB']"));
}

}  // namespace
}  // namespace hw
