// Helpers for the LAN discovery tests: a fixture whose day log lands in a
// folder of its own, election queues that keep what is posted instead of
// running it, an inbox that collects what the datagram endpoint delivers,
// and loopback settings for an endpoint that sends to itself
// without broadcasting. Test-only; the inbox is thread-safe.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/change_queue/change_info.h"
#include "core/util/app_paths.h"
#include "net/lan/broadcast_endpoint.h"
#include "platform/udp_socket.h"

namespace hw::lan_test {

// Failures are logged; the log goes to a temporary data folder, not the user's.
class LanTest : public ::testing::Test {
 protected:
  LanTest() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("hw-lan-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    MyAppDataPath::Set(folder_.string(), false);
  }
  ~LanTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The day log's text so far.
  std::string LogText() const {
    std::string text;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "Log", ignored)) {
      std::ifstream in(entry.path());
      text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
  }

 private:
  std::filesystem::path folder_;
};

inline constexpr auto kHangGuard = std::chrono::seconds(5);

// A queue of kind `Queue` without threads that keeps what is posted.
template <class Queue>
class Recording : public Queue {
 public:
  Recording() { this->DeleteThread(static_cast<int>(this->ThreadCount())); }

  void AddChange(ChangePtr command) override {
    {
      std::lock_guard lock(mutex_);
      commands_.push_back(std::move(command));
    }
    posted_.notify_all();
  }

  template <class Command>
  std::size_t Count() {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const ChangePtr& command : commands_) count += dynamic_cast<Command*>(command.get()) != nullptr;
    return count;
  }

  // Removes and returns the first `Command` posted, waiting for one to come;
  // null when none does.
  template <class Command>
  ChangePtr Take() {
    std::unique_lock lock(mutex_);
    ChangePtr found;
    posted_.wait_for(lock, kHangGuard, [&] {
      for (ChangePtr& command : commands_) {
        if (dynamic_cast<Command*>(command.get()) != nullptr) {
          found = std::move(command);
          std::erase(commands_, nullptr);
          return true;
        }
      }
      return false;
    });
    return found;
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<ChangePtr> commands_;
};

class Inbox {
 public:
  TfrmBroadcast::TRevMsgEvent Event() {
    return [this](const std::string& text, const std::string& source_ip) {
      {
        std::lock_guard lock(mutex_);
        received_.emplace_back(text, source_ip);
      }
      arrived_.notify_all();
    };
  }

  // The first `count` deliveries, or fewer when they do not come in time.
  std::vector<std::pair<std::string, std::string>> WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, kHangGuard, [&] { return received_.size() >= count; });
    return received_;
  }

  // Everything delivered until `text` has come (or the wait gave up).
  std::vector<std::pair<std::string, std::string>> WaitForText(const std::string& text) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, kHangGuard, [&] {
      for (const auto& item : received_) {
        if (item.first == text) return true;
      }
      return false;
    });
    return received_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::pair<std::string, std::string>> received_;
};

// A UDP port free on loopback just now.
inline int FreeUdpPort() {
  auto opened = platform::UdpSocket::Open("127.0.0.1", 0);
  return opened.socket ? opened.socket->LocalPort() : 0;
}

// An endpoint on 127.0.0.1 whose "broadcasts" go to itself.
inline TfrmBroadcast::TEndpointSettings LoopbackSettings(int port) {
  TfrmBroadcast::TEndpointSettings settings;
  settings.BindIp = "127.0.0.1";
  settings.Port = std::to_string(port);
  settings.BroadcastIp = "127.0.0.1";
  settings.FromIp = "127.0.0.1";
  return settings;
}

}  // namespace hw::lan_test
