// A cloud store for tests: the model with recording hooks and a state file
// kept in memory, wired to the process-wide pointers and unwired again.
// Test-only; not thread-safe.
#pragma once

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "support/change_signal.h"

#include "cloud/cloud_area_hooks.h"
#include "cloud/my_cloud_file_info.h"
#include "core/fronts/core_fronts.h"
#include "core/process/process_flags.h"
#include "core/xml_store/state_file_text.h"
#include "core/xml_store/xml_doc_save_thread.h"
#include "core/xml_store/xml_util.h"

namespace hw::cloud_test {

// Upper bound on every wait, so a stuck queue fails the test instead of hanging it.
inline constexpr auto kHangGuard = std::chrono::seconds(10);
inline constexpr const char* kOwnerA = "AAAAAAAAAAAA";
inline constexpr const char* kOwnerB = "0123456789AB";

using test_support::Signal;

// Records scan requests and remove notices as text under a mutex, since the model's threads call
// them; tests lock mutex before reading the vectors.
class RecordingHooks : public CloudAreaHooks {
 public:
  void AddScanPath(const std::string& cloud_path) override {
    std::lock_guard lock(mutex);
    scans.push_back(cloud_path);
  }
  void AddRemoveNotice(const std::string& owner_id, const std::string& path) override {
    std::lock_guard lock(mutex);
    notices.push_back(owner_id + " " + path);
  }
  std::mutex mutex;
  std::vector<std::string> scans;
  std::vector<std::string> notices;
};

// State file kept in memory: the save thread writes through write_file into a shared string, so
// nothing is written at the fixed path.
class MemoryStateFile {
 public:
  // The initial text, when given, is parsed into the document; IniXml then prepares it and Start
  // launches the save thread.
  explicit MemoryStateFile(const std::string& initial = {})
      : save_("/nonexistent-hoardwell-test/HoardwellInfo.dat", Options()), front_(save_) {
    save_.LoadDocument();
    if (!initial.empty()) {
      EXPECT_TRUE(ParseStateText(initial, save_.Document()).ok);
    }
    MyXmlUtil::IniXml(save_.Document());
    save_.Start();
  }
  TMyChildXmlChange* Front() { return &front_; }
  std::string Save() {
    // Forces a save and waits until the save count has risen by one, so the text returned is from
    // this save.
    const auto before = save_.SaveCount();
    save_.SaveXmlNow();
    EXPECT_TRUE(save_.WaitForSaveCount(before + 1, kHangGuard));
    std::lock_guard lock(*mutex_);
    return *text_;
  }

 private:
  TXmlDocSaveOptions Options() {
    TXmlDocSaveOptions options;
    // Captures the shared pointers by value, so the mutex and string live as long as any copy of
    // the options.
    options.write_file = [mutex = mutex_, text = text_](const std::string&, std::string_view content) {
      std::lock_guard lock(*mutex);
      *text = std::string(content);
      return true;
    };
    return options;
  }
  // Declared before save_, so both exist when Options() runs inside save_'s initializer.
  std::shared_ptr<std::mutex> mutex_ = std::make_shared<std::mutex>();
  std::shared_ptr<std::string> text_ = std::make_shared<std::string>();
  TXmlDocSaveThread save_;
  // Declared after save_ and built from it; it is what CloudWorld installs as the process-wide
  // writer.
  TMyChildXmlChange front_;
};

class CloudWorld {
 public:
  // Members are built in declaration order (state, hooks, model), so &hooks is valid when model
  // takes it, and model is destroyed first.
  explicit CloudWorld(const std::string& state_text = {}) : state(state_text), model(&hooks) {
    ResetProcessFlags();
    MyCloudFileInfo = &model;
    MyCloudFileXmlWrite = state.Front();
  }
  ~CloudWorld() {
    // The threads are stopped first, so the globals are cleared only once no model thread is
    // running.
    model.StopThreads();
    MyCloudFileInfo = nullptr;
    MyCloudFileXmlWrite = nullptr;
  }

  // Returns once every command posted to the model before the call has run.
  void Settle() {
    std::promise<void> done;
    auto ran = done.get_future();
    model.AddChange(std::make_unique<Signal>(done));
    // ASSERT_EQ in a void function returns only from Settle, so the calling test goes on after a
    // failure.
    ASSERT_EQ(ran.wait_for(kHangGuard), std::future_status::ready) << "the model's queue is stuck";
  }

  // Everything a restart must bring back, one sorted line per record.
  std::string Dump() {
    Settle();
    auto guard = model.LockData();
    std::vector<std::string> lines;
    for (const auto& cloud : model.CloudPathInfoHash) {
      lines.push_back("path " + cloud->FullPath);
      for (const auto& [pc_id, owner] : cloud->CloudPcFolderInfoHash) {
        lines.push_back("owner " + pc_id + " us=" + std::to_string(owner->UsedSpace) +
                        " fc=" + std::to_string(owner->FileCount));
        DumpFolder(pc_id, owner->CloudFolderInfo, lines);
      }
    }
    // Sorting makes the dump independent of hash order, so two worlds compare equal when they hold
    // the same records.
    std::sort(lines.begin(), lines.end());
    std::ostringstream out;
    for (const auto& line : lines) out << line << "\n";
    return out.str();
  }

  MemoryStateFile state;
  RecordingHooks hooks;
  TMyCloudFileInfo model;

 private:
  // Each line holds the owner and folder names joined by "|", then size, write-time ticks and
  // status, e.g. "file AAAAAAAAAAAA|/|ok 1 t=... Loaded"; subfolders recurse with the path
  // extended.
  static void DumpFolder(const std::string& at, const TCloudFolderInfo& folder, std::vector<std::string>& lines) {
    for (const auto& [name, file] : folder.CloudFileInfoHash) {
      lines.push_back("file " + at + "|" + name + " " + std::to_string(file->FileSize) + " t=" +
                      std::to_string(file->LastWriteTime.time_since_epoch().count()) + " " + file->FileStatus);
    }
    for (const auto& [name, sub] : folder.CloudFolderInfoHash) {
      lines.push_back("folder " + at + "|" + name);
      DumpFolder(at + "|" + name, *sub, lines);
    }
  }
};

}  // namespace hw::cloud_test
