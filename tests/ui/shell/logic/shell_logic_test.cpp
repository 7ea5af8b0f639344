/*
 * Tests the shell's pure logic. ChooseDropType picks a drop type from the page, its tab and a
 * TMainFormDragState. PlanBackupAdds turns dropped paths into add steps with removals and an
 * optional refusal. LoadMainFormLayout and SaveMainFormLayout read and write the frmMainForm
 * section of a settings file kept in a per-test temporary folder. The network mode texts are
 * checked last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ui/shell/logic/drop_routing.h"
#include "ui/shell/logic/main_form_layout.h"
#include "ui/shell/logic/main_form_texts.h"

namespace hw {
namespace {

TEST(DropRouting, TypeFollowsPageTabAndLastDrag) {
  TMainFormDragState plain;
  TMainFormDragState over_destination;
  over_destination.DragOverLocalDestination();
  TMainFormDragState over_target;
  over_target.DragOverSendTarget({5, 5}, {});
  // The copy starts over a send target; the later drag over the send list must cancel that target.
  TMainFormDragState back_on_send_list = over_target;
  back_on_send_list.DragOverSendList();

  struct Case {
    MainPage page;
    int tab;
    const TMainFormDragState* drag;
    DropType expected;
  };
  // On the backup page, tab 0 over the destination gives BackupFile. Tab 1 gives LocalBackupFile,
  // or LocalDesFolder when over the local destination. Pages with no drop target give None
  // whatever the drag state.
  const Case cases[] = {
      {MainPage::Backup, 0, &over_destination, DropType::BackupFile},
      {MainPage::Backup, 1, &plain, DropType::LocalBackupFile},
      {MainPage::Backup, 1, &over_destination, DropType::LocalDesFolder},
      {MainPage::FileTransfer, 0, &plain, DropType::SendFile},
      {MainPage::FileTransfer, 0, &over_target, DropType::FileTransferDes},
      {MainPage::FileTransfer, 0, &back_on_send_list, DropType::SendFile},
      {MainPage::FileSharing, 0, &over_target, DropType::FileShare},
      {MainPage::CloudStatus, 0, &plain, DropType::None},
      {MainPage::TransferStatus, 0, &plain, DropType::None},
      {MainPage::FileSearch, 0, &plain, DropType::None},
      {MainPage::Restore, 0, &plain, DropType::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseDropType(c.page, c.tab, *c.drag), c.expected)
        << static_cast<int>(c.page) << " tab " << c.tab << " -> " << getDropTypeStr(c.expected);
  }
}

TEST(DropRouting, DropResetsTheDragStateAndKeepsOnlyPositivePositions) {
  TMainFormDragState drag;
  // A first coordinate of 0 is not kept as a position; 3 is.
  drag.DragOverSendTarget({0, 7}, {});
  EXPECT_FALSE(drag.LastTargetPosition.has_value());
  drag.DragOverSendTarget({3, 7}, {});
  ASSERT_TRUE(drag.LastTargetPosition.has_value());
  // By now IsFirstDrag is false, so the reset below must set it back.
  EXPECT_FALSE(drag.IsFirstDrag);
  drag.DragOverLocalDestination();
  drag.ResetAfterDrop();
  EXPECT_FALSE(drag.OverLocalDestination);
  EXPECT_FALSE(drag.OverSendTarget);
  EXPECT_FALSE(drag.LastTargetPosition.has_value());
  EXPECT_TRUE(drag.IsFirstDrag);
}

TEST(BackupAddPlan, RemovesItemsInsideTheNewPathAndStopsAtTheFirstCoveredPath) {
  // The first list is the dropped paths and the second the existing items. "/home/ann/Photos"
  // covers "/home/ann/Photos/2020", which is removed first. "/home/bob" adds plainly.
  // "/home/ann/Photos/2021" lies inside the item just planned, so planning stops with a refusal.
  const TBackupAddPlan plan =
      PlanBackupAdds({"/home/ann/Photos/2020", "/home/ann/Photosets", "/srv/data"},
                     {"/home/ann/Photos", "/home/bob", "/home/ann/Photos/2021", "/home/carl"});
  ASSERT_EQ(plan.Steps.size(), 2u);
  EXPECT_EQ(plan.Steps[0].Path, "/home/ann/Photos");
  // "/home/ann/Photosets" only shares a prefix: it stays.
  EXPECT_EQ(plan.Steps[0].RemoveFirst, std::vector<std::string>{"/home/ann/Photos/2020"});
  EXPECT_EQ(plan.Steps[1].Path, "/home/bob");
  EXPECT_TRUE(plan.Steps[1].RemoveFirst.empty());
  // Covered by the item added earlier in the same drop; "/home/carl" is not tried.
  ASSERT_TRUE(plan.Refusal.has_value());
  // The refusal text is compared word for word.
  EXPECT_EQ(*plan.Refusal,
            "Failed to add This /home/ann/Photos/2021, which has been existed in you backup items");
}

TEST(BackupAddPlan, AnExistingItemIsRefusedWithOrWithoutATrailingSeparator) {
  // An equal path, the same path with a trailing separator and a path inside it are each refused
  // with no steps.
  for (const char* path : {"/srv/data", "/srv/data/", "/srv/data/x"}) {
    const TBackupAddPlan plan = PlanBackupAdds({"/srv/data"}, {path});
    EXPECT_TRUE(plan.Steps.empty()) << path;
    EXPECT_TRUE(plan.Refusal.has_value()) << path;
  }
}

// Writes into its own temporary folder, named with the random seed and the test name so that tests
// and runs never share a file. TearDown removes the folder.
class MainFormLayoutFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("hw_layout_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "HoardwellConfig.dat").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // The temporary stream replaces the file and closes at the end of the statement, before any load
  // reads it.
  void Write(const std::string& text) { std::ofstream(path_) << text; }

  std::filesystem::path folder_;
  std::string path_;
};

TEST_F(MainFormLayoutFile, WithoutTheSectionTheWindowStartsOnTheBackupPageWithOnlineFilters) {
  Write("[frmSetting]\nedtPcName=ann\n");
  // A file without a frmMainForm section loads as a default-constructed layout.
  EXPECT_EQ(LoadMainFormLayout(path_), TMainFormLayout{});
  const TMainFormLayout defaults;
  EXPECT_EQ(defaults.Page, MainPage::Backup);
  EXPECT_TRUE(defaults.SendOnlineOnly);
  EXPECT_EQ(defaults.CloudShowType, "Online");
}

TEST_F(MainFormLayoutFile, UnusableValuesReadAsDefaults) {
  // A page number of 9, a negative tab, a non-numeric tab and an unknown show type each read back
  // as the default.
  Write("[frmMainForm]\nnbMainForm=9\nPcBackup=-1\nPcFileTransfer=abc\ntbtnCloudShowType=Everything\n");
  EXPECT_EQ(LoadMainFormLayout(path_), TMainFormLayout{});
}

TEST_F(MainFormLayoutFile, RoundTripKeepsOtherSectionsAndUsesTheStoredWords) {
  Write("[frmSetting]\nedtPcName=ann\n");
  TMainFormLayout layout;
  layout.SaveAsPath = "/home/ann/Saved Files";
  layout.Page = MainPage::FileSharing;
  layout.BackupTab = 1;
  layout.FileTransferTab = 1;
  layout.SendOnlineOnly = false;
  layout.CloudShowType = "OnlineAndMyBackup";
  // Saving must keep the other sections, checked below through TSettingsIni.
  ASSERT_TRUE(SaveMainFormLayout(path_, layout));
  EXPECT_EQ(LoadMainFormLayout(path_), layout);
  TSettingsIni ini(path_);
  EXPECT_EQ(ini.ReadString("frmSetting", "edtPcName", ""), "ann");
  // FileSharing is stored as 6 under nbMainForm, and SendOnlineOnly false as "0" under
  // tbtnFileSendOnline.
  EXPECT_EQ(ini.ReadString("frmMainForm", "nbMainForm", ""), "6");
  EXPECT_EQ(ini.ReadString("frmMainForm", "tbtnFileSendOnline", ""), "0");
}

TEST(MainFormTexts, NetworkModeText) {
  EXPECT_EQ(MainFormText::getNetworkModeText("Local"), "LAN");
  EXPECT_EQ(MainFormText::getNetworkModeText("Standard"), "Remote ( Standard )");
  EXPECT_EQ(MainFormText::getNetworkModeText("Advance"), "Remote ( Advanced )");
  // An empty mode reads as LAN, like "Local".
  EXPECT_EQ(MainFormText::getNetworkModeText(""), "LAN");
}

}  // namespace
}  // namespace hw
