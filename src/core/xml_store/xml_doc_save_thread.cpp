/*
 * Owns the state file. It loads the file once into document_. Then the worker thread started by
 * Start sleeps until a request, termination or the end of the save interval, and runs SaveCycle.
 * SaveCycle applies the queued commands to document_ and writes the whole document through
 * options_.write_file. mutex_ guards the wake-up flags and save_count_.
 */
#include "core/xml_store/xml_doc_save_thread.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

#include "core/util/app_paths.h"
#include "core/xml_store/state_file_text.h"
#include "core/xml_store/xml_util.h"
#include "platform/file_system.h"

namespace hw {

namespace {

constexpr unsigned kStateFileMode = 0600;

bool AtomicWrite(const std::string& path, std::string_view content) {
  return platform::AtomicReplaceFile(path, content, kStateFileMode);
}

std::string TimeStamp() {
  using namespace std::chrono;
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  char text[32];
  // Reads as yyyymmdd-hhmmss in UTC, since system_clock counts UTC and no time zone is applied.
  std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

TXmlDocSaveThread::TXmlDocSaveThread(std::string state_file_path, TXmlDocSaveOptions options)
    : path_(std::move(state_file_path)), options_(std::move(options)) {
  // Calling an empty std::function throws, so the default writer is filled in here.
  if (!options_.write_file) options_.write_file = AtomicWrite;
}

TXmlDocSaveThread::~TXmlDocSaveThread() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that Execute's wait predicate sees it. The worker then runs one last
    // cycle for the queued commands before returning, and join waits for that write.
    terminated_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

XmlLoadResult TXmlDocSaveThread::LoadDocument() {
  document_.reset();
  XmlLoadResult result;
  // A missing file is not an error: existed stays false and message stays empty.
  if (!platform::PathExists(path_)) return result;

  std::string problem;
  if (auto bytes = platform::ReadWholeFile(path_)) {
    StateTextParse parse = ParseStateText(*bytes, document_);
    if (!parse.ok) {
      problem = "it is not well-formed XML: " + parse.problem;
    } else if (std::string_view(document_.document_element().name()) != "bc") {
      problem = "it is not a Hoardwell state file";
    }
  } else {
    problem = "it cannot be read";
  }
  if (problem.empty()) {
    result.existed = true;
    return result;
  }

  document_.reset();
  result.moved_aside_to = MoveAside();
  if (!result.moved_aside_to.empty()) {
    result.message = "The state file " + path_ + " could not be loaded (" + problem +
                     "). It was moved to " + result.moved_aside_to +
                     " and Hoardwell starts with an empty state.";
    unsaved_ = true;  // the next cycle writes a fresh, readable file
  } else {
    // While this is set, SaveCycle still applies commands but returns before writing.
    write_blocked_ = true;
    result.message = "The state file " + path_ + " could not be loaded (" + problem +
                     ") and could not be moved aside. Hoardwell starts with an empty state "
                     "and saves nothing during this run, so that the file stays as it is.";
  }
  WriteLog(result.message);
  return result;
}

std::string TXmlDocSaveThread::MoveAside() {
  const std::string base = path_ + ".unreadable-" + TimeStamp();
  std::string target = base;
  // If the stamped name already exists, -2, -3 and so on are tried until a name is free.
  for (int n = 2; platform::PathExists(target); ++n) target = base + "-" + std::to_string(n);
  return platform::RenamePath(path_, target) ? target : std::string();
}

void TXmlDocSaveThread::Start() {
  // A second call, or a call after termination, starts nothing.
  if (thread_.joinable() || terminated_) return;
  thread_ = std::thread([this] { Execute(); });
}

void TXmlDocSaveThread::AddChange(ChangePtr command) {
  ChangeInfoBox.AddChangeInfo(std::move(command));
  // Reaching the limit only requests a cycle, and the worker still saves on its own thread.
  if (ChangeInfoBox.getChangeCount() >= kSaveAtWaitingCommands) SaveXmlNow();
}

void TXmlDocSaveThread::SaveXmlNow() {
  {
    std::lock_guard lock(mutex_);
    IsSaveNow = true;
  }
  wake_.notify_all();
}

std::uint64_t TXmlDocSaveThread::SaveCount() const {
  std::lock_guard lock(mutex_);
  return save_count_;
}

bool TXmlDocSaveThread::WaitForSaveCount(std::uint64_t count,
                                         std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Returns true at once if the count was already reached, and the predicate guards against
  // spurious wake-ups. To wait for the next save, read SaveCount() before calling SaveXmlNow and
  // wait for that value plus one.
  return saved_.wait_for(lock, timeout, [&] { return save_count_ >= count; });
}

void TXmlDocSaveThread::Execute() {
  for (;;) {
    bool ending = false;
    {
      std::unique_lock lock(mutex_);
      const auto deadline = std::chrono::steady_clock::now() + options_.save_interval;
      wake_.wait_until(lock, deadline, [&] { return terminated_ || IsSaveNow; });
      // Consumed here, not when the cycle ends: a request made while the cycle
      // below runs keeps the next wait short.
      IsSaveNow = false;
      // Read before the cycle runs. A termination during the cycle makes the next wait return at
      // once, so one more cycle still runs.
      ending = terminated_;
    }
    // Skips the cycle when no commands are waiting and the file already matches the document.
    if (unsaved_ || ChangeInfoBox.ExistChange()) SaveCycle();
    if (ending) return;
  }
}

void TXmlDocSaveThread::SaveCycle() {
  // The first cycle clears the child index, which start-up code may have filled. Later cycles keep
  // it for this same document.
  MyXmlUtil::IniXml(document_, index_belongs_here_ ? MyXmlUtil::ChildIndex::KeepForSameDocument
                                                   : MyXmlUtil::ChildIndex::Rebuild);
  index_belongs_here_ = true;
  // Commands posted while this runs are taken in the same cycle.
  while (ChangePtr command = ChangeInfoBox.getChangeInfo()) {
    // Set even for a command that then throws.
    unsaved_ = true;
    try {
      command->Update();
    } catch (...) {
      WriteLog("A change to the state file could not be applied and was skipped: " +
               Describe(std::current_exception()));
    }
  }
  if (!unsaved_ || write_blocked_) return;

  // On failure unsaved_ stays true, so the next wake-up writes again even with an empty queue.
  if (!options_.write_file(path_, StateDocumentText(document_))) {
    WriteLog("The state file " + path_ +
             " could not be written. The changes are kept and written at the next save.");
    return;
  }
  unsaved_ = false;
  {
    std::lock_guard lock(mutex_);
    // Counted under the lock and announced through saved_, so WaitForSaveCount callers wake up.
    ++save_count_;
  }
  saved_.notify_all();
}

}  // namespace hw
