// Control messages relayed through a master on loopback: three clients each
// send N "to all" messages and the clock stops when every client has received
// all 3 × N. Items are deliveries (9 × N per round). Beside it, the floor: the
// same lines written straight over one loopback connection and read back.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "net/msg/msgs_cloud_pc.h"
#include "net/route/my_client.h"
#include "net/route/my_server.h"
#include "net/tcp/my_listener.h"
#include "net/tcp/my_socket_util.h"
#include "platform/tcp_socket.h"

namespace {

using namespace std::chrono_literals;

// Each of the three clients joins the master under its own id, and every client counts every line
// it receives, so a round of N sends per client yields 3 × 3 × N deliveries.
constexpr int kClients = 3;

// Builds one online-time report for `pc_id`, with `number` added to the time so each line of a
// client differs: number 7 gives a last online time of 45007.
std::string ReportLine(const std::string& pc_id, int number) {
  hw::TPcCloudOnlineTimeMsg report;
  report.iPcID = pc_id;
  report.iLastOnlineTime = 45000 + number;
  return report.getMsg();
}

// Polls `condition` every 50 µs and returns false once 60 s have passed without it holding; both
// benchmarks treat false as a failed run.
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(50us);
  }
  return true;
}

void BM_RelayToAllThroughMaster(benchmark::State& state) {
  const int per_client = static_cast<int>(state.range(0));
  hw::TMyServer server;
  hw::TTcpAcceptRouter router;
  // Every socket the listener accepts goes to the master; port 0 lets the system pick a free port,
  // read back through `ListenPort`.
  router.Server = [&server](hw::platform::TcpSocket socket) { server.AcceptSocket(std::move(socket)); };
  hw::TMyListener listener(std::move(router));
  if (!listener.StartListen(0, "127.0.0.1")) {
    state.SkipWithError("cannot listen on loopback");
    return;
  }
  hw::TClientOptions options;
  // A million lines and 1 GiB sit far above the 10,000 lines a client sends per round at the
  // largest argument.
  options.max_queue_lines = 1'000'000;
  options.max_queue_bytes = std::size_t{1} << 30;
  std::vector<std::unique_ptr<hw::TMyClient>> clients;
  std::vector<std::string> ids;
  std::atomic<long> received{0};
  for (int i = 0; i < kClients; ++i) {
    // The ids come out as twelve digits, "000000000001" to "000000000003"; the first matches the
    // id the direct benchmark uses.
    ids.push_back("00000000000" + std::to_string(i + 1));
    clients.push_back(std::make_unique<hw::TMyClient>(options));
    // All three callbacks add to the one shared atomic counter, so the total is summed over the
    // clients.
    clients.back()->SetRevLineEvent([&received](std::string_view) { ++received; });
    if (!clients.back()->JoinMaster("127.0.0.1", std::to_string(listener.ListenPort()), ids.back())) {
      state.SkipWithError("a client could not join");
      return;
    }
  }
  // A successful join does not mean the master has registered the client yet, so the clock starts
  // only after it lists all three ids.
  if (!WaitFor([&] { return server.getClientPcIDs().size() == kClients; })) {
    state.SkipWithError("clients did not join");
    return;
  }
  // Lines are built before the clock runs: encoding is not relaying.
  std::vector<std::vector<std::string>> lines(kClients);
  for (int c = 0; c < kClients; ++c) {
    for (int n = 0; n < per_client; ++n) lines[c].push_back(ReportLine(ids[c], n));
  }

  // For per_client 1000: 3 × 3 × 1000 = 9000 deliveries per round.
  const long per_round = static_cast<long>(kClients) * kClients * per_client;
  for (auto _ : state) {
    // The counter is reset each round, and the check below uses >=, so a round ends as soon as its
    // full count has arrived.
    received = 0;
    std::vector<std::thread> senders;
    for (int c = 0; c < kClients; ++c) {
      // Each client sends from its own thread, so the three streams reach the master at the same
      // time; `c` is captured by value so each thread keeps its own client.
      senders.emplace_back([&, c] {
        for (const std::string& line : lines[c]) clients[c]->SendMsgToAll(line);
      });
    }
    for (auto& sender : senders) sender.join();
    // Joining the senders only means every line was handed to a client; the round ends when all
    // deliveries have arrived, and a 60 s timeout stops the benchmark with an error.
    if (!WaitFor([&] { return received.load() >= per_round; })) {
      state.SkipWithError("messages were lost");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * per_round);
  // The clients are freed before the listener stops.
  for (auto& client : clients) client.reset();
  listener.StopListen();
}
BENCHMARK(BM_RelayToAllThroughMaster)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: the same number of lines over one direct loopback connection.
void BM_DirectLoopbackLines(benchmark::State& state) {
  // The line count equals the deliveries of one relay round, so both benchmarks report the same
  // number of items.
  const long count = static_cast<long>(kClients) * kClients * state.range(0);
  auto listener = hw::platform::TcpListener::Listen("127.0.0.1", 0);
  if (!listener) {
    state.SkipWithError("cannot listen on loopback");
    return;
  }
  auto writer = hw::platform::TcpSocket::Connect("127.0.0.1", listener->Port(), 5s);
  // Connect and Accept run on the same thread; the connect completes before Accept is called, and
  // Accept then takes the pending connection.
  auto reader = listener->Accept(5s);
  if (!writer || !reader) {
    state.SkipWithError("cannot connect on loopback");
    return;
  }
  const std::string line = ReportLine("000000000001", 1);
  for (auto _ : state) {
    // Writing runs on a second thread while this thread reads, so sending and receiving overlap as
    // they do in the relay.
    std::thread sending([&] {
      for (long n = 0; n < count; ++n) hw::MySocketUtil::SendString(*writer, line);
    });
    // One `RevString` call per line sent, so the loop ends exactly when the last line has been
    // read.
    for (long n = 0; n < count; ++n) benchmark::DoNotOptimize(hw::MySocketUtil::RevString(*reader));
    sending.join();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DirectLoopbackLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
