/*
 * Checks how TMyXmlReadThread runs its list of area readers. Each test gets its own temporary data
 * folder holding a stub data file, with the app state set to Loading. It then watches which
 * readers ran, the final state, and whether the save thread was started, including when a reader
 * throws, when the loader is destroyed early, and when an area's wait never completes.
 */
#include "app/xml_read_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "core/util/app_paths.h"
#include "core/xml_store/xml_doc_save_thread.h"

namespace hw {
namespace {

class XmlReadThreadTest : public ::testing::Test {
 protected:
  // The random seed and test name in the folder name keep runs and tests from sharing files. The
  // data path is set before any loader is built.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("hw-loader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    MyAppDataPath::Set(folder_.string(), false);
    std::ofstream(folder_ / "HoardwellInfo.dat") << "<bc/>";
    context_.status.Set(AppState::Loading);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Polls up to 100 times, 50 ms apart, for about 5 s in all, then reports whether the state was
  // reached.
  bool WaitForState(AppState state) {
    for (int i = 0; i < 100 && context_.status.Get() != state; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return context_.status.Get() == state;
  }

  std::filesystem::path folder_;
  AppContext context_;
};

TEST_F(XmlReadThreadTest, AFailingReaderIsReportedAndTheRestStillRunAndSavingStarts) {
  TXmlDocSaveThread save((folder_ / "HoardwellInfo.dat").string());
  std::atomic<bool> later_ran{false};
  // The middle entry has no reader function. The loader must step past both it and the throwing
  // reader and still reach "later area".
  std::vector<TMyXmlReadThread::AreaReader> readers = {
      {"broken area", false, [] { throw std::runtime_error("bad record"); }, {}},
      {"not built", false, {}, {}},
      {"later area", false, [&] { later_ran = true; }, {}},
  };
  TMyXmlReadThread loader(context_, save, readers);
  loader.Start();
  ASSERT_TRUE(WaitForState(AppState::Running));
  EXPECT_TRUE(later_ran);
  EXPECT_TRUE(save.IsStarted());
}

TEST_F(XmlReadThreadTest, StoppingDuringLoadingSkipsAllButTheAlwaysRunReadersAndStillReleasesSaving) {
  TXmlDocSaveThread save((folder_ / "HoardwellInfo.dat").string());
  std::atomic<bool> skipped_ran{false}, always_ran{false};
  {
    std::vector<TMyXmlReadThread::AreaReader> readers = {
        {"skippable", false, [&] { skipped_ran = true; }, {}},
        {"always", true, [&] { always_ran = true; }, {}},
    };
    TMyXmlReadThread loader(context_, save, readers);
    loader.Start();
  }  // freed during its start pause, as an early exit does
  EXPECT_FALSE(skipped_ran);
  EXPECT_TRUE(always_ran);
  EXPECT_TRUE(save.IsStarted());
  EXPECT_EQ(context_.status.Get(), AppState::Loading);
}

TEST_F(XmlReadThreadTest, AWaitForAnAreaThatNeverCompletesEndsWhenStopped) {
  TXmlDocSaveThread save((folder_ / "HoardwellInfo.dat").string());
  std::atomic<bool> reader_ran{false};
  auto loader = std::make_unique<TMyXmlReadThread>(
      context_, save,
      std::vector<TMyXmlReadThread::AreaReader>{{"slow area", false, [&] { reader_ran = true; }, [] { return false; }}});
  loader->Start();
  for (int i = 0; i < 100 && !reader_ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(reader_ran);
  loader.reset();  // must not hang in the wait
  EXPECT_TRUE(save.IsStarted());
}

}  // namespace
}  // namespace hw
