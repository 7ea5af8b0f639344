// Helpers of the transfer engine tests: a scratch folder, files with known
// bytes and times, and a connected loopback socket pair.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/util/date_time.h"
#include "platform/file_system.h"
#include "platform/tcp_socket.h"

namespace hw::transfer_test {

// Each instance makes its own folder under the system temp directory and deletes it, with
// everything in it, when destroyed. The name joins the test run's random seed, the steady clock's
// tick count and a static counter, so two folders made within the same clock tick still differ.
class ScratchDir {
 public:
  ScratchDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("hw_transfer_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" +
             std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The error_code overload of remove_all does not throw, so a folder that cannot be deleted
    // never lets an exception escape the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Only builds the path string, for example dir / "a.bin" gives "<folder>/a.bin"; nothing is
  // created on disk.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// std::mt19937 yields the same sequence for the same seed, so equal size and seed always give
// equal bytes. Each byte is the low 8 bits of one draw, which lets a test rebuild the expected
// content without storing it.
inline std::string MakeBytes(std::size_t size, unsigned seed = 7) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  // Parent folders are created first so nested paths can be written directly, and trunc keeps an
  // older, longer file from leaving a tail behind the new bytes.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::optional<std::string> ReadFile(const std::string& path) { return platform::ReadWholeFile(path); }

// A fixed time, whole seconds, so copies compare exactly.
inline DateTime FixedTime() { return DateTime(std::chrono::seconds(1'700'000'000)); }

// The time is set after the write because writing the bytes updates the last write time itself.
inline void WriteTimedFile(const std::string& path, const std::string& bytes, DateTime time = FixedTime()) {
  WriteFile(path, bytes);
  platform::SetLastWriteTime(path, time);
}

// A path that cannot be stat-ed yields a default-constructed DateTime instead of failing.
inline DateTime FileTimeOf(const std::string& path) {
  const auto status = platform::StatPath(path);
  return status ? status->last_write : DateTime{};
}

// Two ends of one loopback connection.
inline std::pair<platform::TcpSocket, platform::TcpSocket> SocketPair() {
  // Port 0 lets the system choose a free port, and Port() reports it. The connect completes into
  // the listener's backlog before Accept is called, which is why one thread can open both ends.
  auto listener = platform::TcpListener::Listen("127.0.0.1", 0);
  auto client = platform::TcpSocket::Connect("127.0.0.1", listener->Port(), std::chrono::seconds(2));
  auto server = listener->Accept(std::chrono::seconds(2));
  return {std::move(*client), std::move(*server)};
}

}  // namespace hw::transfer_test
