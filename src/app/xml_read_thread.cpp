#include "app/xml_read_thread.h"

#include <exception>
#include <iostream>

#include "app/first_run_defaults.h"
#include "backup/backup_xml_read.h"
#include "cloud/cloud_objects.h"
#include "core/process/process_flags.h"
#include "core/util/app_paths.h"
#include "core/xml_store/xml_doc_save_thread.h"
#include "core/xml_store/xml_util.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/net_pc_xml_read.h"

namespace hw {

namespace {
// The window shows before the state is loaded.
constexpr auto kStartPause = std::chrono::milliseconds(1000);
constexpr auto kPollPause = std::chrono::milliseconds(100);
}  // namespace

TMyXmlReadThread::TMyXmlReadThread(AppContext& context, TXmlDocSaveThread& save_thread,
                                   std::vector<AreaReader> readers, std::function<void()> start_network)
    : context_(context),
      save_thread_(save_thread),
      readers_(std::move(readers)),
      start_network_(std::move(start_network)) {}

TMyXmlReadThread::~TMyXmlReadThread() {
  {
    std::lock_guard lock(mutex_);
    IsRun = false;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TMyXmlReadThread::Start() {
  thread_ = std::thread([this] { Execute(); });
}

bool TMyXmlReadThread::SleepFor(std::chrono::milliseconds pause) {
  std::unique_lock lock(mutex_);
  return !wake_.wait_for(lock, pause, [this] { return !IsRun; });
}

void TMyXmlReadThread::WaitUntil(const std::function<bool()>& done) {
  while (IsRun && !done()) SleepFor(kPollPause);
}

std::vector<TMyXmlReadThread::AreaReader> TMyXmlReadThread::DefaultReaders() {
  const auto net_pc_read = [] { return IsNetPcXmlReadCompleted.load(); };
  // In reading order. An area joins with its reader (and the flag its model
  // sets once everything read is queued) when it is built.
  return {
      {"network computers", false, [] { TNetPcXmlRead(*MyNetPcInfo).Update(); }, net_pc_read},
      {"files sent", false, {}, {}},
      {"files received", true, {}, {}},
      {"shared paths", false, {}, {}},
      {"share history", false, {}, {}},
      {"share favourites", false, {}, {}},
      {"share downloads", false, {}, {}},
      {"local-backup destinations", true, {}, {}},
      {"local-backup sources", true, {}, {}},
      {"search downloads", true, {}, {}},
      {"restore items", true, {}, {}},
      {"backup remove notices", false, {}, {}},
      {"cloud remove notices", false, {}, {}},
      {"backup items", false, [] { TMyBackupXmlRead().Update(); }, [] { return IsBackupXmlReadCompleted.load(); }},
      {"cloud store", false, [] { TCloudObjects::ReadState(); }, [] { return IsCloudXmlReadCompleted.load(); }},
  };
}

void TMyXmlReadThread::RunReader(const AreaReader& reader) {
  if (!reader.read) return;
  if (!IsRun && !reader.runs_after_stop) return;
  // One unreadable area must not keep the others, saving or the network from starting.
  try {
    reader.read();
  } catch (const std::exception& e) {
    WriteLog(std::string("Reading the saved ") + reader.area + " failed: " + e.what());
    std::cerr << "Reading the saved " << reader.area << " failed: " << e.what() << "\n";
    return;
  } catch (...) {
    WriteLog(std::string("Reading the saved ") + reader.area + " failed");
    return;
  }
  if (reader.read_completed) WaitUntil(reader.read_completed);
}

void TMyXmlReadThread::ReadState() {
  const XmlLoadResult loaded = save_thread_.LoadDocument();
  if (!loaded.message.empty()) std::cerr << loaded.message << "\n";
  if (loaded.existed) {
    MyXmlUtil::IniXml(save_thread_.Document());
    for (const AreaReader& reader : readers_) RunReader(reader);
  } else {
    // First run (or a fresh start after an unreadable file).
    TCloudObjects::SetUpDefault();
    SetUpDefaultLocalBackupDestination();
  }
}

void TMyXmlReadThread::Execute() {
  SleepFor(kStartPause);
  try {
    ReadState();
  } catch (const std::exception& e) {
    WriteLog(std::string("Loading the saved state failed: ") + e.what());
    std::cerr << "Loading the saved state failed: " << e.what() << "\n";
  }
  // Commands posted while loading wait in the save thread's queue until now.
  save_thread_.Start();
  if (IsRun) {
    // The cloud store's refresh and the lost-connection scan of backup copies
    // start here as their areas are built; the computer joins the network last.
    if (start_network_) start_network_();
    context_.status.Advance(AppState::Loading, AppState::Running);
  }
}

}  // namespace hw
