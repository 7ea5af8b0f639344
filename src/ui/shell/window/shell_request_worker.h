// Runs control requests off the interface thread, one at a time in order, and
// hands each reply back to the interface thread through the receiver's event
// loop. The receiver owns the worker. Post is called on the interface thread;
// stopping waits for the request in progress only.
#pragma once

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "ui/shell/logic/shell_backend.h"

namespace hw {

class TShellRequestWorker {
 public:
  // Owns the reply for the call: it may take it apart.
  using OnReply = std::function<void(nlohmann::json& reply)>;
  // Runs on the worker thread over the replies before they are handed back
  // (heavy conversions stay off the interface thread).
  using Prepare = std::function<void(nlohmann::json& replies)>;

  TShellRequestWorker(TShellBackend& backend, QObject* receiver);
  ~TShellRequestWorker();
  TShellRequestWorker(const TShellRequestWorker&) = delete;
  TShellRequestWorker& operator=(const TShellRequestWorker&) = delete;

  // `on_reply` gets the reply.
  void Post(nlohmann::json request, OnReply on_reply = {});
  // Runs the requests back to back; `on_reply` gets the replies as an array.
  // With `stop_at_error`, a reply with "ok" false ends the batch there.
  void PostBatch(std::vector<nlohmann::json> requests, OnReply on_reply, bool stop_at_error = false,
                 Prepare prepare = {});

  // Drops the requests not yet started and waits for the one in progress.
  void Stop();

 private:
  struct Job {
    std::vector<nlohmann::json> Requests;
    bool Single = true;
    bool StopAtError = false;
    OnReply Reply;
    Prepare Prepared;
  };
  void Run();

  TShellBackend& backend_;
  QObject* receiver_;  // owns the worker, so it outlives it
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace hw
