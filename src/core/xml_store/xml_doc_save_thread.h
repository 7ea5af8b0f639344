// The state file's keeper. It loads the file once into a document it keeps in
// memory, collects XML commands from any thread, and in each save cycle applies
// the waiting commands to that document in order and replaces the file
// atomically. Cycles run on request, when 10000 commands wait, every save
// interval (5 minutes), and once more on destruction. Created held: commands
// wait until Start(), which the loader calls after reading the document.
// AddChange, SaveXmlNow and the counters are thread-safe; LoadDocument, Start
// and Document() belong to the start-up thread (Document() also to XML commands).
// TMyChildXmlChange is the front areas post through.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include <pugixml.hpp>

#include "core/change_queue/change_info.h"
#include "core/change_queue/change_info_box.h"

namespace hw {

struct TXmlDocSaveOptions {
  std::chrono::milliseconds save_interval = std::chrono::minutes(5);
  // Replaces the file with `content`; default: atomic replace, mode 0600.
  std::function<bool(const std::string& path, std::string_view content)> write_file;
};

struct XmlLoadResult {
  // The state came from an existing file; false for a missing file and for an
  // unusable one, both of which start from an empty document.
  bool existed = false;
  std::string moved_aside_to;  // where an unreadable one was moved; empty if none
  std::string message;         // for the user when something was wrong; also logged
};

class TXmlDocSaveThread {
 public:
  static constexpr std::size_t kSaveAtWaitingCommands = 10000;

  explicit TXmlDocSaveThread(std::string state_file_path, TXmlDocSaveOptions options = {});
  // A started thread makes its final save of everything queued; a thread never
  // started ends without saving. Commands left over are freed unrun.
  ~TXmlDocSaveThread();
  TXmlDocSaveThread(const TXmlDocSaveThread&) = delete;
  TXmlDocSaveThread& operator=(const TXmlDocSaveThread&) = delete;

  // Reads the state file into the kept document. A missing file gives an empty
  // document. A file that cannot be read or parsed, or whose document element is
  // not "bc", is moved aside to "<name>.unreadable-<yyyymmdd-hhmmss>" and an
  // empty document is started (if it cannot be moved, nothing is saved this run,
  // so it is never overwritten).
  XmlLoadResult LoadDocument();

  pugi::xml_document& Document() { return document_; }

  void Start();
  bool IsStarted() const { return thread_.joinable(); }

  void AddChange(ChangePtr command);
  void SaveXmlNow();

  std::size_t getChangeCount() const { return ChangeInfoBox.getChangeCount(); }
  // Files written so far.
  std::uint64_t SaveCount() const;
  // Waits until at least `count` files were written; false on time-out.
  bool WaitForSaveCount(std::uint64_t count, std::chrono::milliseconds timeout) const;

  const std::string& Path() const { return path_; }

 private:
  void Execute();
  void SaveCycle();
  std::string MoveAside();

  const std::string path_;
  TXmlDocSaveOptions options_;
  pugi::xml_document document_;
  bool unsaved_ = false;       // the document holds changes the file lacks
  bool write_blocked_ = false;  // an unreadable file could not be moved aside
  bool index_belongs_here_ = false;

  TChangeInfoBox ChangeInfoBox;
  mutable std::mutex mutex_;
  mutable std::condition_variable wake_;   // save request or termination
  mutable std::condition_variable saved_;  // a file was written
  // Set under mutex_ so that the waiting thread cannot miss them.
  std::atomic<bool> IsSaveNow{false};
  std::atomic<bool> terminated_{false};
  std::uint64_t save_count_ = 0;
  std::thread thread_;
};

// The process's save thread; set by the core while it exists.
inline TXmlDocSaveThread* MyXmlSave = nullptr;

// The stateless front through which each persisted area posts its XML commands.
class TMyChildXmlChange {
 public:
  explicit TMyChildXmlChange(TXmlDocSaveThread& save_thread) : save_thread_(save_thread) {}
  void AddChange(ChangePtr command) { save_thread_.AddChange(std::move(command)); }

 private:
  TXmlDocSaveThread& save_thread_;
};

}  // namespace hw
