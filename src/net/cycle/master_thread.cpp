/*
 * Drives the network cycle on its own thread. Each RunCycle resets shared network state, looks up
 * the public address, maps a router port, listens, and runs the mode's discovery. It then waits
 * for pings, declares this computer master if it is the candidate, waits for a master and joins
 * it. A cycle ends when RestartNetwork sets IsRestartMaster or on stop. Cycle resources are then
 * released and the loop starts over. Waits poll every 100 ms, so a flag set without a notify is
 * still seen.
 */
#include "net/cycle/master_thread.h"

#include "platform/tcp_socket.h"

#include "core/process/process_flags.h"
#include "core/settings/network_mode.h"
#include "core/settings/settings_singletons.h"
#include "core/util/app_paths.h"
#include "core/util/number_text.h"
#include "net/cycle/cycle_port_mapping.h"
#include "net/cycle/public_address.h"
#include "net/cycle/search_server_run.h"
#include "net/election/conn_send_msgs.h"
#include "net/election/master_queues.h"
#include "net/election/master_thread_state.h"
#include "net/identity/master_info.h"
#include "net/identity/pc_info.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/net_pc_change_infos.h"
#include "net/route/my_client.h"
#include "net/route/my_server.h"
#include "net/tcp/my_listener.h"

namespace hw {

namespace {
constexpr auto kPollStep = std::chrono::milliseconds(100);
}  // namespace

// The countdown calls RestartNetwork when it expires and reports each tick. A negative remain,
// sent when the countdown stops, becomes CountdownHide.
TMasterThread::TMasterThread(JoinedHook on_joined, EventHook on_event)
    : on_joined_(std::move(on_joined)),
      on_event_(std::move(on_event)),
      RestartNetworkThread(std::make_unique<TRestartNetworkThread>(
          [this] { RestartNetwork(); }, TRestartNetworkThread::kCountdown, [this](int remain) {
            Post(remain < 0 ? CycleEvent::CountdownHide : CycleEvent::CountdownRemain, remain);
          })) {}

// stop_ is set under the lock before notifying, so a waiter cannot miss it. The countdown, which
// the cycle still uses, is freed only after the cycle thread has joined.
TMasterThread::~TMasterThread() {
  {
    std::lock_guard lock(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  RestartNetworkThread.reset();
}

void TMasterThread::Start() {
  // A call while the thread is already running does nothing.
  if (!thread_.joinable()) thread_ = std::thread([this] { Execute(); });
}

void TMasterThread::RestartNetwork() {
  {
    std::lock_guard lock(lock_);
    // Set under lock_ to pair with the waits, which test Interrupted while holding the lock.
    IsRestartMaster = true;
  }
  wake_.notify_all();
}

void TMasterThread::Execute() {
  while (!stop_ && !IsSocketStop) RunCycle();
}

void TMasterThread::ResetNetwork() {
  joined_ = false;
  // The transfer engine marks its computers offline here once it is built.
  if (MyClient != nullptr) MyClient->ClientRestart();
  if (MyServer != nullptr) MyServer->RestartServer();
  if (MyNetPcInfo != nullptr) MyNetPcInfo->AddChange(std::make_unique<TNetPcResetInfo>());
  const TPcInfoValues self = PcInfo->get();
  MasterInfo->ResetMaster(self.PcID, self.StartTime, self.RanNum);
  MasterThreadState->ResetNotifyWait();
  Post(CycleEvent::NotConnected);
  // Searches, restore searches, file send and share views end here as their areas are built.
}

void TMasterThread::RunCycle() {
  ResetNetwork();
  FindInternetSocket();
  auto port_mapping = std::make_unique<TCyclePortMapping>();
  const TPcInfoValues self = PcInfo->get();
  const std::string listen_ip = PcSettingInfo != nullptr ? PcSettingInfo->get().ListenIp : "0.0.0.0";
  const auto port = ParseInt(self.LanPort);
  // Connections leave from the address peers know this computer by.
  platform::TcpSocket::SetSourceAddress(listen_ip);
  if (!port || !MyListener->StartListen(static_cast<int>(*port), listen_ip)) {
    WriteLog("Cannot listen on " + listen_ip + ":" + self.LanPort + "; retrying.");
  }
  std::unique_ptr<TSearchServerRun> search = MakeSearchServerRun(NetworkModeInfo->get(), *RestartNetworkThread);
  // Any restart requested during this cycle's setup is discarded here; only a request from now on
  // ends the waits below.
  IsRestartMaster = false;
  search->Update();

  // The discovery's Update has just set WaitPingTime, so this wait depends on the mode and on how
  // discovery went. It ends early once a master is known.
  WaitForMaster(MasterThreadState->WaitPingTime);
  if (!Interrupted()) DeclareMaster();
  WaitForMaster(MasterThreadState->WaitServerNotifyTime);
  if (!Interrupted() && JoinMaster()) {
    joined_ = true;
    if (MyClient != nullptr) MyClient->StartHeartBeat();
    SleepUntilRestart();
    if (MyClient != nullptr) MyClient->StopHeartBeat();
    joined_ = false;
  }

  // Teardown order: discovery first, then the countdown, the listener, and the port mapping last.
  search.reset();
  RestartNetworkThread->StopRestart();
  MyListener->StopListen();
  port_mapping.reset();
}

void TMasterThread::WaitForMaster(int seconds) {
  const auto due = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::unique_lock lock(lock_);
  int steps = 0;
  while (!Interrupted() && !IsSocketStop && MasterInfo->MasterID().empty() &&
         std::chrono::steady_clock::now() < due) {
    wake_.wait_for(lock, kPollStep);
    if (++steps % 10 == 0) Post(CycleEvent::Connecting);
  }
}

void TMasterThread::DeclareMaster() {
  const TMasterValues master = MasterInfo->get();
  // Only the computer whose PcID equals MaxPcID declares itself, and only while no master is
  // known. It sends the declaration to each activated computer.
  if (!master.MasterID.empty() || master.MaxPcID != PcInfo->PcID()) return;
  for (const TNetPcAddress& pc : MyNetPcInfo->ReadActivatedPcs()) {
    MyMasterConn->AddChange(std::make_unique<TConnSendBeMasterMsg>(pc.PcID, pc.Ip, pc.Port));
  }
}

bool TMasterThread::JoinMaster() {
  const TMasterValues master = MasterInfo->get();
  if (master.MasterID.empty() || MyClient == nullptr) return false;
  if (!MyClient->JoinMaster(master.MasterIp, master.MasterPort, PcInfo->PcID())) return false;
  Post(CycleEvent::Connected);
  if (on_joined_) on_joined_(master.MasterID);
  for (const std::string& line : MasterThreadState->TakeAdvancePcs()) MyClient->SendMsgToAll(line);
  return true;
}

void TMasterThread::SleepUntilRestart() {
  std::unique_lock lock(lock_);
  while (!Interrupted() && !IsSocketStop) wake_.wait_for(lock, kPollStep);
}

}  // namespace hw
