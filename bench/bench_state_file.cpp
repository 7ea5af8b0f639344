// State file with 100,000 keyed records shaped like backup file records: building
// it through AddListChild, writing it, loading it, and the whole path through the
// save thread. The plain write and read of the same bytes are printed beside as
// the floor any state file format has to pay.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/change_queue/change_info.h"
#include "core/util/app_paths.h"
#include "core/xml_store/state_file_text.h"
#include "core/xml_store/xml_doc_save_thread.h"
#include "core/xml_store/xml_util.h"
#include "platform/file_system.h"

namespace {

constexpr int kRecords = 100000;

std::string RecordKey(int i) {
  return "/home/ann/Photos/" + std::to_string(2000 + i % 25) + "/album" + std::to_string(i % 400) +
         "/IMG_" + std::to_string(100000 + i) + ".jpg";
}

void AddRecord(pugi::xml_node list, int i) {
  using hw::MyXmlUtil::AddChild;
  pugi::xml_node item = hw::MyXmlUtil::AddListChild(list, RecordKey(i));
  AddChild(item, "fn", "IMG_" + std::to_string(100000 + i) + ".jpg");
  AddChild(item, "fs", std::to_string(1000000 + i * 37));
  AddChild(item, "lwt", "45123." + std::to_string(100000 + i));
  AddChild(item, "cc", std::to_string(i % 3));
  AddChild(item, "st", "Completed");
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device random;
    path_ = (std::filesystem::temp_directory_path() /
             ("hw_bench_state_" + std::to_string(random())))
                .string();
    std::filesystem::create_directories(path_);
    hw::MyAppDataPath::Set(path_, false);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File() const { return path_ + "/HoardwellInfo.dat"; }

 private:
  std::string path_;
};

ScratchFolder& Scratch() {
  static ScratchFolder folder;
  return folder;
}

void BuildDocument(pugi::xml_document& document) {
  hw::MyXmlUtil::IniXml(document);
  for (int i = 0; i < kRecords; ++i) AddRecord(hw::MyXmlNodes.BackupPathHash, i);
}

const std::string& StateText() {
  static const std::string text = [] {
    pugi::xml_document document;
    BuildDocument(document);
    return hw::StateDocumentText(document);
  }();
  return text;
}

void BM_AddRecords(benchmark::State& state) {
  for (auto _ : state) {
    pugi::xml_document document;
    BuildDocument(document);
    benchmark::DoNotOptimize(document.first_child());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_AddRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveStateFile(benchmark::State& state) {
  pugi::xml_document document;
  BuildDocument(document);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = hw::StateDocumentText(document);
    bytes = text.size();
    if (!hw::platform::AtomicReplaceFile(Scratch().File(), text, 0600)) {
      state.SkipWithError("write failed");
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SaveStateFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// The text alone, without the file write.
void BM_StateDocumentText(benchmark::State& state) {
  pugi::xml_document document;
  BuildDocument(document);
  for (auto _ : state) benchmark::DoNotOptimize(hw::StateDocumentText(document));
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_StateDocumentText)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadStateFile(benchmark::State& state) {
  hw::platform::AtomicReplaceFile(Scratch().File(), StateText(), 0600);
  for (auto _ : state) {
    hw::TXmlDocSaveThread keeper(Scratch().File());
    const hw::XmlLoadResult load = keeper.LoadDocument();
    if (!load.message.empty()) state.SkipWithError("load failed");
    hw::MyXmlUtil::IniXml(keeper.Document());
    // The first keyed lookup builds the list's index.
    benchmark::DoNotOptimize(hw::MyXmlUtil::FindListChild(hw::MyXmlNodes.BackupPathHash, RecordKey(7)));
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_LoadStateFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// Floor: the same bytes written and read back without any XML work.
void BM_PlainWriteAndReadSameBytes(benchmark::State& state) {
  const std::string& text = StateText();
  for (auto _ : state) {
    hw::platform::AtomicReplaceFile(Scratch().File(), text, 0600);
    benchmark::DoNotOptimize(hw::platform::ReadWholeFile(Scratch().File()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_PlainWriteAndReadSameBytes)->Unit(benchmark::kMillisecond)->Iterations(5);

class AddRecordCommand : public hw::TChangeInfo {
 public:
  explicit AddRecordCommand(int i) : i_(i) {}
  void Update() override { AddRecord(hw::MyXmlNodes.BackupPathHash, i_); }

 private:
  int i_;
};

// The real path: 100,000 XML commands posted to the save thread, applied in the
// cycles the 10000-command rule starts, and the final save when it is freed.
void BM_SaveThreadAppliesAndSaves(benchmark::State& state) {
  for (auto _ : state) {
    hw::platform::RemoveFile(Scratch().File());
    {
      hw::TXmlDocSaveThread saver(Scratch().File(), {std::chrono::hours(1), {}});
      saver.LoadDocument();
      saver.Start();
      for (int i = 0; i < kRecords; ++i) saver.AddChange(std::make_unique<AddRecordCommand>(i));
    }
    if (!hw::platform::PathExists(Scratch().File())) state.SkipWithError("nothing saved");
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SaveThreadAppliesAndSaves)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
