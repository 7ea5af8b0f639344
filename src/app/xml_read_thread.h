// The start-up loader: reads the state file once, lets every area's reader
// rebuild its model, sets up the first-run defaults when there is no state,
// then releases the save thread and starts the periodic work and the network.
// Created and freed by the core on the interface thread; runs one thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/app_context.h"

namespace hw {

class TXmlDocSaveThread;

class TMyXmlReadThread {
 public:
  // One area's state-file reader, in the fixed reading order.
  struct AreaReader {
    const char* area;
    bool runs_after_stop;                     // also runs once exit has begun
    std::function<void()> read;               // empty: the area is not part of this build yet
    std::function<bool()> read_completed;     // what to wait for after it, if anything
  };
  // Every area's reader in reading order.
  static std::vector<AreaReader> DefaultReaders();

  // `start_network` runs once loading is done, unless exit has begun.
  TMyXmlReadThread(AppContext& context, TXmlDocSaveThread& save_thread,
                   std::vector<AreaReader> readers = DefaultReaders(), std::function<void()> start_network = {});
  // Stops between readers and ends every wait, then joins.
  ~TMyXmlReadThread();
  TMyXmlReadThread(const TMyXmlReadThread&) = delete;
  TMyXmlReadThread& operator=(const TMyXmlReadThread&) = delete;

  void Start();

 private:
  void Execute();
  void ReadState();
  void RunReader(const AreaReader& reader);
  // Polls every 100 ms until `done` or the loader is stopped.
  void WaitUntil(const std::function<bool()>& done);
  bool SleepFor(std::chrono::milliseconds pause);  // false when stopped meanwhile

  AppContext& context_;
  TXmlDocSaveThread& save_thread_;
  const std::vector<AreaReader> readers_;
  const std::function<void()> start_network_;
  std::atomic<bool> IsRun{true};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
};

}  // namespace hw
