/*
 * One background thread takes jobs from a mutex-guarded queue in posting order, sends each job's
 * requests to the backend, lets an optional Prepare rework the replies on that thread, and queues
 * the callback onto the receiver's thread. Post wraps one request as a single-reply job, while
 * PostBatch hands back the array. Stop sets stopping_, drops the pending jobs and joins the
 * thread.
 */
#include "ui/shell/window/shell_request_worker.h"

#include <QMetaObject>

namespace hw {

TShellRequestWorker::TShellRequestWorker(TShellBackend& backend, QObject* receiver)
    : backend_(backend), receiver_(receiver), thread_([this] { Run(); }) {}

TShellRequestWorker::~TShellRequestWorker() { Stop(); }

void TShellRequestWorker::Post(nlohmann::json request, OnReply on_reply) {
  std::vector<nlohmann::json> requests;
  requests.push_back(std::move(request));
  std::lock_guard lock(mutex_);
  // After Stop a post is dropped and its callback never runs.
  if (stopping_) return;
  jobs_.push_back(Job{std::move(requests), true, false, std::move(on_reply), {}});
  wake_.notify_one();
}

void TShellRequestWorker::PostBatch(std::vector<nlohmann::json> requests, OnReply on_reply, bool stop_at_error,
                                    Prepare prepare) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.push_back(Job{std::move(requests), false, stop_at_error, std::move(on_reply), std::move(prepare)});
  wake_.notify_one();
}

void TShellRequestWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    wake_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

void TShellRequestWorker::Run() {
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      // Sleeps until there is work or a stop; a stop wins even over queued jobs.
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    nlohmann::json replies = nlohmann::json::array();
    for (const auto& request : job.Requests) {
      replies.push_back(backend_.Request(request));
      // A reply without "ok" counts as an error; stopping early leaves fewer replies than
      // requests.
      if (job.StopAtError && replies.back().value("ok", false) != true) break;
    }
    if (job.Prepared) job.Prepared(replies);
    // Without a callback the replies are discarded once Prepare has run.
    if (!job.Reply) continue;
    // A single job sends its one reply unwrapped; one request always yields one reply, so at(0)
    // exists.
    nlohmann::json reply = job.Single ? replies.at(0) : std::move(replies);
    // Queued: the interface thread runs it when it gets to it.
    QMetaObject::invokeMethod(
        receiver_, [on_reply = std::move(job.Reply), reply = std::move(reply)]() mutable { on_reply(reply); },
        Qt::QueuedConnection);
  }
}

}  // namespace hw
