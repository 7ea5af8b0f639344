// "Back Up Now" over a backup item of 100,000 unchanged files: from the click
// until the scan is done and the board has nothing left to say, beside
// `find -printf '%s %T@'` over the same tree (the floor any scan of names,
// sizes and times pays). Also the first scan that builds the model, and the
// resident memory the model, views and state document take per backed-up file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "backup/backup_board_info.h"
#include "backup/backup_file_control.h"
#include "backup/backup_now_flag.h"
#include "backup/backup_scan_info.h"
#include "backup/backup_view_model.h"
#include "backup/my_backup_file_info.h"
#include "core/change_queue/face_change.h"
#include "core/change_queue/face_sink.h"
#include "core/fronts/core_fronts.h"
#include "core/settings/settings_singletons.h"
#include "core/util/encrypt.h"
#include "core/xml_store/xml_doc_save_thread.h"

namespace {

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;
constexpr int kFiles = kFolders * kFilesPerFolder;

// The process's resident set ("VmRSS" of /proc/self/status).
std::int64_t ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      std::int64_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
  }
  return 0;
}

// The tree, and the whole network-backup area over it (as the core builds it, without a network).
class ScanWorld {
 public:
  ScanWorld() : face_(sink_), face_front_(face_), save_(root_ + "/HoardwellInfo.dat", SaveOptions()), xml_front_(save_) {
    MakeTree();
    hw::MyEncrypt::SetCipherKey("bench-key-12345");
    settings_.BackupFileSafe.set({1, 0, 0, 0});
    save_.LoadDocument();
    save_.Start();
    hw::MyBackupXmlWrite = &xml_front_;
    hw::MyBackupFileFace = &face_front_;
    hw::MyMainFormFace = &face_front_;
    hw::MyBackupView = &view_;
    hw::BackupNowFlag = &flag_;
    hw::MyBackupBoardInfo = &board_;
    rss_before_ = ResidentBytes();
    model_ = std::make_unique<hw::TMyBackupFileInfo>();
    hw::MyBackupFileInfo = model_.get();
    scan_ = std::make_unique<hw::TMyBackupFileScanInfo>();
    hw::MyBackupFileScanInfo = scan_.get();

    const auto started = std::chrono::steady_clock::now();
    hw::TMyBackupFileControl().AddBackupPath(tree_);
    WaitIdle();
    first_scan_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Everything the scan posted is in the state document.
    const auto saves = save_.SaveCount();
    save_.SaveXmlNow();
    save_.WaitForSaveCount(saves + 1, std::chrono::minutes(5));
    rss_per_file_ = static_cast<double>(ResidentBytes() - rss_before_) / kFiles;
  }

  ~ScanWorld() {
    scan_->StopFileScan();
    model_->StopThreads();
    board_.ClearThread();
    board_.StopBackupBoardShow();
    face_.ClearThread();
    hw::MyBackupFileScanInfo = nullptr;
    hw::MyBackupFileInfo = nullptr;
    hw::MyBackupBoardInfo = nullptr;
    hw::BackupNowFlag = nullptr;
    hw::MyBackupView = nullptr;
    hw::MyMainFormFace = nullptr;
    hw::MyBackupFileFace = nullptr;
    hw::MyBackupXmlWrite = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // The scan is done, the model has taken in every finding and the board is empty.
  void WaitIdle() {
    while (!scan_->IsIdle() || model_->getChangeCount() != 0 || board_.getChangeCount() != 0 ||
           !board_.BoardText().empty() || flag_.IsBusy()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  bool BackUpNow() {
    if (!hw::TMyBackupFileControl().BackupNowClick().Ok()) return false;
    WaitIdle();
    return true;
  }

  const std::string& Tree() const { return tree_; }
  double FirstScanSeconds() const { return first_scan_seconds_; }
  double ResidentBytesPerFile() const { return rss_per_file_; }
  std::size_t ModelFileCount() const { return model_->ReadBackupPathSummaries().at(0).FileCount; }

 private:
  static std::string ScratchRoot() {
    std::random_device random;
    return (std::filesystem::temp_directory_path() / ("hw_bench_backup_scan_" + std::to_string(random()))).string();
  }
  static hw::TXmlDocSaveOptions SaveOptions() {
    hw::TXmlDocSaveOptions options;
    options.save_interval = std::chrono::hours(1);
    options.write_file = [](const std::string&, std::string_view) { return true; };
    return options;
  }
  void MakeTree() {
    for (int d = 0; d < kFolders; ++d) {
      const std::string folder = tree_ + "/album" + std::to_string(d);
      std::filesystem::create_directories(folder);
      for (int f = 0; f < kFilesPerFolder; ++f) {
        std::ofstream(folder + "/IMG_" + std::to_string(100000 + d * kFilesPerFolder + f) + ".jpg")
            << std::string(static_cast<std::size_t>((d * 31 + f) % 200), 'x');
      }
    }
  }

  std::string root_ = ScratchRoot();
  std::string tree_ = root_ + "/Photos";
  hw::TSettingRecords settings_;
  hw::HeadlessFaceSink sink_;
  hw::TMyFaceChange face_;
  hw::TMyChildFaceChange face_front_;
  hw::TXmlDocSaveThread save_;
  hw::TMyChildXmlChange xml_front_;
  hw::TBackupViewModel view_;
  hw::TBackupNowFlag flag_;
  hw::TMyBackupBoardInfo board_;
  std::unique_ptr<hw::TMyBackupFileInfo> model_;
  std::unique_ptr<hw::TMyBackupFileScanInfo> scan_;
  std::int64_t rss_before_ = 0;
  double first_scan_seconds_ = 0;
  double rss_per_file_ = 0;
};

ScanWorld& World() {
  static ScanWorld world;
  return world;
}

void BM_BackUpNowUnchangedFiles(benchmark::State& state) {
  ScanWorld& world = World();
  for (auto _ : state) {
    if (!world.BackUpNow()) state.SkipWithError("Back Up Now refused");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
  state.counters["files_in_model"] = static_cast<double>(world.ModelFileCount());
  state.counters["first_scan_s"] = world.FirstScanSeconds();
  state.counters["rss_bytes_per_file"] = world.ResidentBytesPerFile();
}
BENCHMARK(BM_BackUpNowUnchangedFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same tree listed with names, sizes and times by a standard tool.
void BM_FindPrintfSameTree(benchmark::State& state) {
  const std::string command = "find '" + World().Tree() + "' -printf '%s %T@\\n' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("find failed");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_FindPrintfSameTree)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
