// Helpers for the peer registry tests: waiting for the registry's queue, a
// recording outbox, and a save thread whose saves land in memory. Test-only.
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/change_queue/change_info.h"
#include "core/xml_store/xml_doc_save_thread.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/registry_outbox.h"

namespace hw::registry_test {

inline constexpr auto kHangGuard = std::chrono::seconds(10);

class SignalCommand : public TChangeInfo {
 public:
  explicit SignalCommand(std::promise<void>& done) : done_(done) {}
  void Update() override { done_.set_value(); }

 private:
  std::promise<void>& done_;
};

// Returns once every command posted to the registry before the call has run.
inline void Drain(TMyNetPcInfo& registry) {
  std::promise<void> done;
  auto ran = done.get_future();
  registry.AddChange(std::make_unique<SignalCommand>(done));
  ASSERT_EQ(ran.wait_for(kHangGuard), std::future_status::ready) << "the registry's queue is stuck";
}

inline TNetPcInfo ReadPc(TMyNetPcInfo& registry, const std::string& pc_id) {
  Drain(registry);
  return registry.ReadOnePc(pc_id, NetPcDepth::WithBackupPaths).value_or(TNetPcInfo{});
}

struct SentLine {
  std::string to;  // empty: to all
  std::string line;
};

class RecordingOutbox : public RegistryOutbox {
 public:
  void SendToPc(const std::string& pc_id, const std::string& line) override {
    std::lock_guard lock(mutex_);
    sent_.push_back({pc_id, line});
  }
  void SendToAll(const std::string& line) override {
    std::lock_guard lock(mutex_);
    sent_.push_back({"", line});
  }
  void CheckReach(const TNetPcReachTarget& target) override {
    std::lock_guard lock(mutex_);
    reach_.push_back(target);
  }
  bool IsMaster() const override { return is_master; }

  std::vector<SentLine> Sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
  }
  std::vector<TNetPcReachTarget> ReachChecks() const {
    std::lock_guard lock(mutex_);
    return reach_;
  }

  bool is_master = false;

 private:
  mutable std::mutex mutex_;
  std::vector<SentLine> sent_;
  std::vector<TNetPcReachTarget> reach_;
};

// A started save thread over an empty state whose files are kept in memory.
class MemoryStateFile {
 public:
  MemoryStateFile() : save_(MissingPath(), Options()), front_(save_) {
    save_.LoadDocument();
    save_.Start();
  }

  TMyChildXmlChange* Front() { return &front_; }

  // Saves what was posted and returns the state file as written.
  std::string Save() {
    const auto before = save_.SaveCount();
    save_.SaveXmlNow();
    EXPECT_TRUE(save_.WaitForSaveCount(before + 1, kHangGuard));
    std::lock_guard lock(*mutex_);
    return *text_;
  }

 private:
  static std::string MissingPath() { return "/nonexistent-hoardwell-test/HoardwellInfo.dat"; }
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

}  // namespace hw::registry_test
