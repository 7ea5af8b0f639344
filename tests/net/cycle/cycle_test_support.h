// Helpers for the network cycle tests: a private data folder for the day log,
// this computer's identity, the election's shared state and a MyMasterConn
// that keeps what is posted instead of running it. Test-only; one fixture at
// a time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/util/app_paths.h"
#include "net/election/master_queues.h"
#include "net/election/master_thread_state.h"
#include "net/identity/pc_info.h"

namespace hw::cycle_test {

inline constexpr const char* kSelfID = "00AABBCCDD01";
inline constexpr const char* kSelfIp = "127.0.0.1";
inline constexpr const char* kSelfPort = "9595";

class RecordingMasterConn : public TMyMasterConn {
 public:
  RecordingMasterConn() { DeleteThread(static_cast<int>(ThreadCount())); }
  void AddChange(ChangePtr command) override {
    std::lock_guard lock(lock_);
    commands_.push_back(std::move(command));
  }
  template <class Command>
  int Count() const {
    std::lock_guard lock(lock_);
    int count = 0;
    for (const ChangePtr& command : commands_) count += dynamic_cast<const Command*>(command.get()) != nullptr;
    return count;
  }

 private:
  mutable std::mutex lock_;
  std::vector<ChangePtr> commands_;
};

class CycleFixture : public ::testing::Test {
 protected:
  CycleFixture() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("hw-cycle-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    MyAppDataPath::Set(folder_.string(), false);
    pc_info.SetPcInfo(kSelfID, "self");
    pc_info.SetLanInfo(kSelfIp, kSelfPort);
    PcInfo = &pc_info;
    MasterThreadState = &state;
    MyMasterConn = &conn;
  }
  ~CycleFixture() override {
    MyMasterConn = nullptr;
    MasterThreadState = nullptr;
    PcInfo = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Everything written to the day logs so far.
  std::string DayLogText() const {
    std::string text;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, ignored)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream file(entry.path());
      std::stringstream content;
      content << file.rdbuf();
      text += content.str();
    }
    return text;
  }

  TPcInfo pc_info;
  TMasterThreadState state;
  RecordingMasterConn conn;

 private:
  std::filesystem::path folder_;
};

}  // namespace hw::cycle_test
