// Command throughput of one data queue: N trivial commands posted from one
// thread, timed until the last has run. The handler's 1 ms pause after every
// fifth command is part of what is measured; the same commands run by a plain
// loop under the lock are printed beside for comparison.
#include <benchmark/benchmark.h>

#include <future>
#include <memory>
#include <mutex>

#include "core/change_queue/change_info.h"
#include "core/change_queue/data_change.h"

namespace {

class Model : public hw::TMyDataChange {
 public:
  Model() { AddThread(1); }
  ~Model() override { ClearThread(); }
  long counter = 0;
};

class Increment : public hw::TChangeInfo {
 public:
  explicit Increment(Model& model) : model_(model) {}
  void Update() override { ++model_.counter; }

 private:
  Model& model_;
};

class Signal : public hw::TChangeInfo {
 public:
  explicit Signal(std::promise<void>& done) : done_(done) {}
  void Update() override { done_.set_value(); }

 private:
  std::promise<void>& done_;
};

void BM_DataQueueThroughput(benchmark::State& state) {
  const auto commands = state.range(0);
  Model model;
  for (auto _ : state) {
    std::promise<void> done;
    for (int64_t i = 0; i < commands; ++i) model.AddChange(std::make_unique<Increment>(model));
    model.AddChange(std::make_unique<Signal>(done));
    done.get_future().wait();
  }
  state.SetItemsProcessed(state.iterations() * commands);
}
BENCHMARK(BM_DataQueueThroughput)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: the same updates made directly, each under the data lock.
void BM_DirectUpdatesUnderLock(benchmark::State& state) {
  const auto commands = state.range(0);
  Model model;
  for (auto _ : state) {
    for (int64_t i = 0; i < commands; ++i) {
      auto command = std::make_unique<Increment>(model);
      auto guard = model.LockData();
      command->Update();
    }
  }
  state.SetItemsProcessed(state.iterations() * commands);
}
BENCHMARK(BM_DirectUpdatesUnderLock)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
