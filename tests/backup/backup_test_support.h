// A whole network-backup area for tests: model, scan queue (no worker: tests
// step it), view model on a headless face queue, board, "Back Up Now" flag, a
// state file kept in memory, settings records and recording hooks, all wired
// to the process-wide pointers and unwired again. Test-only; not thread-safe.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "support/change_signal.h"

#include "backup/backup_area_hooks.h"
#include "backup/backup_board_info.h"
#include "backup/backup_now_flag.h"
#include "backup/backup_scan_disk.h"
#include "backup/backup_scan_info.h"
#include "backup/backup_view_model.h"
#include "backup/my_backup_file_info.h"
#include "core/change_queue/face_change.h"
#include "core/change_queue/face_sink.h"
#include "core/fronts/core_fronts.h"
#include "core/settings/settings_singletons.h"
#include "core/util/encrypt.h"
#include "core/xml_store/state_file_text.h"
#include "core/xml_store/xml_doc_save_thread.h"
#include "core/xml_store/xml_util.h"

namespace hw::backup_test {

inline constexpr auto kHangGuard = std::chrono::seconds(10);
inline constexpr const char* kHolderA = "AAAAAAAAAAAA";
inline constexpr const char* kHolderB = "BBBBBBBBBBBB";

using test_support::Signal;

// Returns once every command posted to `queue` before the call has run.
template <class Queue>
void Drain(Queue& queue) {
  std::promise<void> done;
  auto ran = done.get_future();
  queue.AddChange(std::make_unique<Signal>(done));
  ASSERT_EQ(ran.wait_for(kHangGuard), std::future_status::ready) << "a queue is stuck";
}

// Returns once every walk handed to the model's worker before the call has run.
inline void DrainWalks(TMyBackupFileInfo& model) {
  std::promise<void> done;
  auto ran = done.get_future();
  model.AddWalk(std::make_unique<Signal>(done));
  ASSERT_EQ(ran.wait_for(kHangGuard), std::future_status::ready) << "the model's worker is stuck";
}

// Hooks that record what network backup handed to the other areas.
class RecordingHooks : public BackupAreaHooks {
 public:
  struct Notice {
    std::string pc_id, path, type;
    bool operator==(const Notice&) const = default;
  };

  void AddJobScanPath(const std::string& path, bool is_backup_item) override {
    {
      std::lock_guard lock(mutex_);
      job_scans.emplace_back(path, is_backup_item);
    }
    if (route_job_scans) BackupAreaHooks::AddJobScanPath(path, is_backup_item);
  }
  void QueueBackupUpload(const TBackupUploadJob& job) override {
    std::lock_guard lock(mutex_);
    uploads.push_back(job);
  }
  void TransferJobOnline(const std::string& pc_id) override {
    std::lock_guard lock(mutex_);
    online_notices.push_back(pc_id);
  }
  void NotifyCopyRemove(const std::string& pc_id, const std::string& path, const std::string& type) override {
    std::function<void()> hook;
    {
      std::lock_guard lock(mutex_);
      notices.push_back({pc_id, path, type});
      hook = on_notice;
    }
    if (hook) hook();
  }
  void AddOfflineUpload(const TBackupOfflineUpload& upload) override {
    std::lock_guard lock(mutex_);
    offline_uploads.push_back(upload);
  }
  void RemoveOfflineUpload(const std::string& pc_id, const std::string& path) override {
    std::lock_guard lock(mutex_);
    withdrawn_uploads.emplace_back(pc_id, path);
  }
  void UpgradeCloudInfo() override {
    std::lock_guard lock(mutex_);
    ++cloud_info_upgrades;
  }
  int CloudInfoUpgrades() {
    std::lock_guard lock(mutex_);
    return cloud_info_upgrades;
  }

  std::vector<Notice> Notices() {
    std::lock_guard lock(mutex_);
    return notices;
  }

  std::mutex mutex_;
  std::vector<std::pair<std::string, bool>> job_scans;
  std::vector<Notice> notices;
  std::vector<TBackupOfflineUpload> offline_uploads;
  std::vector<std::pair<std::string, std::string>> withdrawn_uploads;
  std::vector<TBackupUploadJob> uploads;
  std::vector<std::string> online_notices;
  int cloud_info_upgrades = 0;
  bool route_job_scans = false;  // also hand passes on to the pass queue, as the defaults do
  std::function<void()> on_notice;  // runs on the walking thread, under no lock of the model
};

// A disk whose listings and in-use answers a test can change.
class FakeableDisk : public TBackupScanDisk {
 public:
  bool ListDirectory(const std::string& folder, std::vector<platform::DirEntry>& out) const override {
    std::function<void(const std::string&)> hook;
    {
      std::lock_guard lock(mutex_);
      if (failing_.count(folder) != 0) return false;
      hook = on_list;
    }
    if (hook) hook(folder);
    return TBackupScanDisk::ListDirectory(folder, out);
  }
  bool IsDriver(const std::string& path) const override {
    std::lock_guard lock(mutex_);
    return mounted_.count(path) != 0;
  }
  void SetMounted(const std::string& path, bool mounted) {
    std::lock_guard lock(mutex_);
    if (mounted) {
      mounted_.insert(path);
    } else {
      mounted_.erase(path);
    }
  }
  bool IsFileInUse(const std::string& path) const override {
    std::lock_guard lock(mutex_);
    return in_use_.count(path) != 0;
  }
  void FailListing(const std::string& folder) {
    std::lock_guard lock(mutex_);
    failing_.insert(folder);
  }
  void SetInUse(const std::string& path, bool in_use) {
    std::lock_guard lock(mutex_);
    if (in_use) {
      in_use_.insert(path);
    } else {
      in_use_.erase(path);
    }
  }

 private:
  mutable std::mutex mutex_;
  std::set<std::string> failing_;
  std::set<std::string> in_use_;
  std::set<std::string> mounted_;

 public:
  std::function<void(const std::string& folder)> on_list;  // runs on the scanning thread
};

// A started save thread over an empty state whose saves land in memory.
class MemoryStateFile {
 public:
  // Starts from `initial` (a state file's text), or from an empty state.
  explicit MemoryStateFile(const std::string& initial = {})
      : save_("/nonexistent-hoardwell-test/HoardwellInfo.dat", Options()), front_(save_) {
    save_.LoadDocument();
    if (!initial.empty()) {
      EXPECT_TRUE(ParseStateText(initial, save_.Document()).ok);
    }
    // As the loader does: the readers read this document, then the save thread owns it.
    MyXmlUtil::IniXml(save_.Document());
    save_.Start();
  }
  TMyChildXmlChange* Front() { return &front_; }
  // Applies what was posted and returns the state file as written.
  std::string Save() {
    const auto before = save_.SaveCount();
    save_.SaveXmlNow();
    EXPECT_TRUE(save_.WaitForSaveCount(before + 1, kHangGuard));
    std::lock_guard lock(*mutex_);
    return *text_;
  }

 private:
  TXmlDocSaveOptions Options() {
    TXmlDocSaveOptions options;
    options.write_file = [mutex = mutex_, text = text_](const std::string&, std::string_view content) {
      std::lock_guard lock(*mutex);
      *text = std::string(content);
      return true;
    };
    return options;
  }
  std::shared_ptr<std::mutex> mutex_ = std::make_shared<std::mutex>();
  std::shared_ptr<std::string> text_ = std::make_shared<std::string>();
  TXmlDocSaveThread save_;
  TMyChildXmlChange front_;
};

class TempTree {
 public:
  TempTree() {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() / ("hw_backup_test_" + std::to_string(random()));
    std::filesystem::create_directories(root_);
  }
  ~TempTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::string Path(const std::string& relative = {}) const {
    return relative.empty() ? root_.string() : (root_ / relative).string();
  }
  std::string Write(const std::string& relative, std::size_t size,
                    std::filesystem::file_time_type::duration age = std::chrono::hours(1)) const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const std::string content(size, 'x');
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
    return path.string();
  }

 private:
  std::filesystem::path root_;
};

class BackupWorld {
 public:
  explicit BackupWorld(const std::string& state_text = {})
      : state(state_text), face_(sink_), face_front_(face_), scan_(disk, false) {
    MyEncrypt::SetCipherKey("test-key-123456");
    settings_.BackupFileSafe.set({1, 0, 0, 0});
    settings_.SyncTime.set({60});
    MyBackupFileInfo = &model;
    MyBackupXmlWrite = state.Front();
    MyBackupFileFace = &face_front_;
    MyMainFormFace = &face_front_;
    MyBackupView = &view;
    MyBackupBoardInfo = &board;
    BackupNowFlag = &backup_now;
    MyBackupFileScanInfo = &scan_;
    SetBackupAreaHooks(&hooks);
  }
  ~BackupWorld() {
    scan_.StopFileScan();
    model.StopThreads();
    board.ClearThread();
    face_.ClearThread();
    SetBackupAreaHooks(nullptr);
    MyBackupFileScanInfo = nullptr;
    BackupNowFlag = nullptr;
    MyBackupBoardInfo = nullptr;
    MyBackupView = nullptr;
    MyMainFormFace = nullptr;
    MyBackupFileFace = nullptr;
    MyBackupXmlWrite = nullptr;
    MyBackupFileInfo = nullptr;
  }

  // Lets every queue run until nothing new arrives (commands post further commands).
  void Settle() {
    for (int round = 0; round < 4; ++round) {
      Drain(model);
      DrainWalks(model);
      Drain(face_);
      Drain(board);
    }
  }
  // Runs every waiting scan request, then settles.
  void ScanAll() {
    Settle();
    while (scan_.ScanNext()) Settle();
    Settle();
  }
  TMyBackupFileScanInfo& Scan() { return scan_; }
  TSettingRecords& Settings() { return settings_; }

  // Under the model's lock: the item's node at `path`, if any.
  template <class Reader>
  auto Read(Reader&& read) {
    auto guard = model.LockData();
    return read(model);
  }

  FakeableDisk disk;
  RecordingHooks hooks;
  MemoryStateFile state;
  TMyBackupFileInfo model;
  TBackupViewModel view;
  TMyBackupBoardInfo board{false};
  TBackupNowFlag backup_now;

 private:
  TSettingRecords settings_;
  HeadlessFaceSink sink_;
  TMyFaceChange face_;
  TMyChildFaceChange face_front_;
  TMyBackupFileScanInfo scan_;
};

}  // namespace hw::backup_test
