// What the transfer speed levels give on loopback: one file sent from a sender
// to a receiver over a real TCP connection at "Fast" (MD5 off and on),
// "Normal" and "Slow", beside `cp` of the same file in the same run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "platform/file_system.h"
#include "platform/tcp_socket.h"
#include "transfer/download/rev_file_handle.h"
#include "transfer/upload/send_file_handle.h"

namespace {

using namespace hw;
using Clock = std::chrono::steady_clock;

// Writes `size` bytes of pseudo-random data in 1 MiB blocks, each refilled eight bytes at a time
// from a generator seeded with 42; the last block is cut to what remains, and the fixed seed gives
// the same content for the same size.
void MakeFile(const std::string& path, std::int64_t size) {
  std::mt19937_64 random(42);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string block(1 << 20, '\0');
  for (std::int64_t done = 0; done < size; done += static_cast<std::int64_t>(block.size())) {
    for (std::size_t i = 0; i < block.size(); i += 8) {
      const auto value = random();
      std::memcpy(block.data() + i, &value, 8);
    }
    out.write(block.data(), static_cast<std::streamsize>(std::min<std::int64_t>(block.size(), size - done)));
  }
}

// Runs one transfer of `source` into `target` and returns MiB per second, timed from just before
// the receiver starts until both ends have returned.
double Send(const std::string& source, const std::string& target, std::int64_t size, TransferSpeedLevel level,
            bool md5) {
  // The target is removed first, so the receiver always starts without an existing file.
  std::filesystem::remove(target);
  const auto status = platform::StatPath(source);
  TTransferFileInfo info;
  info.PcID = "0A0B0C0D0E0F";
  info.FileSize = size;
  // Both ends get the same size, time, PC id and type; only `LoadPath` differs between them.
  info.FileTime = status->last_write;
  info.FileType = "Backup";
  auto listener = platform::TcpListener::Listen("127.0.0.1", 0);
  // The connection is made before Accept on the same thread, with a 2 s limit on each step.
  auto client = platform::TcpSocket::Connect("127.0.0.1", listener->Port(), std::chrono::seconds(2));
  auto server = listener->Accept(std::chrono::seconds(2));
  TSendFileHandle sender;
  info.LoadPath = source;
  sender.SetTcpSocket(*client);
  sender.SetTransferFileInfo(info);
  sender.SetSpeedLevel(level);
  sender.SetMD5Setting(md5);
  TRevFileHandle receiver;
  // The sender reads from the source path and the receiver writes to the target path.
  info.LoadPath = target;
  receiver.SetTcpSocket(*server);
  receiver.SetTransferFileInfo(info);
  // The receiver always runs at Fast, so only the sender's level and MD5 setting change between
  // runs.
  receiver.SetSpeedLevel(TransferSpeedLevel::Fast);
  const auto start = Clock::now();
  // The receiver runs on its own thread while the sender runs on this one, and the clock stops
  // after both are done.
  std::thread receiving([&] { receiver.Update(); });
  sender.Update();
  receiving.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // A failed transfer is only printed; its rate is still returned and shown.
  if (receiver.getTransResult() != "OK") std::printf("  transfer failed: %s\n", receiver.getTransResult().c_str());
  // For example, 128 MiB in 0.5 s gives 256 MiB/s.
  return static_cast<double>(size) / seconds / (1 << 20);
}

}  // namespace

int main() {
  // Memory-backed when possible, so disk writeback does not hide the transfer itself.
  const auto base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                              : std::filesystem::temp_directory_path();
  const auto folder = base / "hw_bench_transfer_speed";
  std::filesystem::create_directories(folder);
  const std::string source = (folder / "source.bin").string();
  const std::string target = (folder / "target.bin").string();
  struct Run {
    const char* name;
    TransferSpeedLevel level;
    bool md5;
    std::int64_t size;
  };
  // Slow moves a 32 MiB file and the other runs 128 MiB; the last run repeats the first, so the
  // same setting is measured at both ends of the run.
  const Run runs[] = {
      {"Fast, MD5 off", TransferSpeedLevel::Fast, false, 128 << 20},
      {"Fast, MD5 on", TransferSpeedLevel::Fast, true, 128 << 20},
      {"Normal", TransferSpeedLevel::Normal, false, 128 << 20},
      {"Slow", TransferSpeedLevel::Slow, false, 32 << 20},
      {"Fast, MD5 off", TransferSpeedLevel::Fast, false, 128 << 20},
  };
  for (const auto& run : runs) {
    // The source is rewritten for every run, so each transfer and copy reads a freshly written
    // file of that run's size.
    MakeFile(source, run.size);
    const double rate = Send(source, target, run.size, run.level, run.md5);
    const auto start = Clock::now();
    // The copy goes beside the target; its time includes starting the shell and `cp`.
    const std::string copy = "cp '" + source + "' '" + target + ".cp'";
    if (std::system(copy.c_str()) != 0) std::printf("  cp failed\n");
    const double cp_rate =
        static_cast<double>(run.size) / std::chrono::duration<double>(Clock::now() - start).count() / (1 << 20);
    // `run.size >> 20` prints the size in MiB, for example 128 for 128 << 20 bytes.
    std::printf("%-14s %6lld MiB: %8.1f MiB/s   (cp: %8.1f MiB/s)\n", run.name,
                static_cast<long long>(run.size >> 20), rate, cp_rate);
  }
  // Removes the source, the target and the copy together with the folder.
  std::filesystem::remove_all(folder);
  return 0;
}
