// Counts the bytes every transfer moves and, once a second, shows the download
// and upload speeds of that second (as "1.5 MB / S") through its poster.
// AddUploadSpeed and AddDownloadSpeed are lock-free and may be called from any
// thread; Start and Stop belong to the owner. Stop returns within about 100 ms.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace hw {

class TTransferSpeedFaceThread {
 public:
  using SpeedPoster = std::function<void(const std::string& down_text, const std::string& up_text)>;

  explicit TTransferSpeedFaceThread(std::chrono::milliseconds period = std::chrono::seconds(1));
  ~TTransferSpeedFaceThread();
  TTransferSpeedFaceThread(const TTransferSpeedFaceThread&) = delete;
  TTransferSpeedFaceThread& operator=(const TTransferSpeedFaceThread&) = delete;

  // Where the texts go; none set drops them. Thread-safe.
  void SetPoster(SpeedPoster poster);

  void Start();
  void Stop();

  void AddUploadSpeed(std::int64_t bytes) { up_.fetch_add(bytes, std::memory_order_relaxed); }
  void AddDownloadSpeed(std::int64_t bytes) { down_.fetch_add(bytes, std::memory_order_relaxed); }

  // One period's work: takes and clears both counters and posts them.
  void Tick();

 private:
  void Run();

  const std::chrono::milliseconds period_;
  std::atomic<std::int64_t> up_{0};
  std::atomic<std::int64_t> down_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  SpeedPoster poster_;
  std::thread thread_;
};

inline TTransferSpeedFaceThread* TransferSpeedFaceThread = nullptr;

}  // namespace hw
