#include "net/route/my_client.h"

#include <exception>
#include <utility>

#include "core/process/process_flags.h"
#include "net/identity/group_secret.h"
#include "net/msg/msg_factories.h"
#include "net/msg/msgs_send_client.h"
#include "net/route/relay_rules.h"
#include "net/tcp/my_socket_util.h"
#include "net/tcp/my_tcp_conn.h"

namespace hw {
namespace {

// How often an idle thread looks at the process-wide stop flag.
constexpr std::chrono::milliseconds kStopPoll{100};

}  // namespace

TMyClient::TMyClient(TClientOptions options)
    : TMyMsgChange(MakeClientFactories()),
      options_(std::move(options)),
      SendMsgList(options_.max_queue_lines, options_.max_queue_bytes) {
  AddThread(kHandleThreadCount);
  RevServerMsgThread = std::thread([this] { RevServerMsgLoop(); });
  SendServerMsgThread = std::thread([this] { SendServerMsgLoop(); });
  ClientHeartBeatThread =
      std::make_unique<TClientHeartBeatThread>(options_.heart_beat_interval, [this] { HeartBeat(); });
}

TMyClient::~TMyClient() {
  ClearThread();
  ClientHeartBeatThread.reset();
  ConnPtr conn;
  {
    std::lock_guard lock(ConnLock);
    stop_ = true;
    conn = std::move(conn_);
  }
  if (conn) conn->TcpSocket.Shutdown();
  conn_changed_.notify_all();
  SendMsgList.Close();
  RevServerMsgThread.join();
  SendServerMsgThread.join();
}

bool TMyClient::JoinMaster(const std::string& ip, const std::string& port, const std::string& own_pc_id) {
  if (!RelayRules::IsClientPcID(own_pc_id)) return false;
  TMyTcpConn connecting;
  connecting.SetConnSocket(ip, port);
  connecting.SetConnType("Server");
  connecting.SetGroupSecret(NetGroupSecret);
  connecting.SetTimings(options_.conn_timings);
  if (!connecting.Conn()) return false;
  std::optional<platform::TcpSocket> socket = connecting.TakeSocket();
  // The PcID goes first, before the sending thread can see the connection.
  if (!socket || MySocketUtil::SendString(*socket, own_pc_id) == 0) return false;

  auto conn = std::make_shared<TServerConn>(std::move(*socket));
  ConnPtr old;
  {
    std::lock_guard lock(ConnLock);
    if (stop_) return false;
    old = std::exchange(conn_, std::move(conn));
  }
  if (old) old->TcpSocket.Shutdown();
  RunRevMsg();
  return true;
}

bool TMyClient::SendMsgToPc(const std::string& pc_id, const TMsgBase& message) {
  TSendClientMsg wrapper;
  wrapper.iSendMsgStr = message.getMsg();
  wrapper.iTargetPcID = pc_id;
  return AddSendMsgStr(wrapper.getMsg());
}

bool TMyClient::SendMsgToAll(const TMsgBase& message) { return SendMsgToAll(message.getMsg()); }

bool TMyClient::SendMsgToAll(const std::string& line) {
  TSendClientAllMsg wrapper;
  wrapper.iSendMsgStr = line;
  return AddSendMsgStr(wrapper.getMsg());
}

bool TMyClient::AddSendMsgStr(std::string line) {
  // A line the framing refuses would look like a broken connection to the sender.
  if (!RelayRules::IsWireLine(line)) return false;
  return SendMsgList.Push(std::make_shared<const std::string>(std::move(line)));
}

void TMyClient::RunRevMsg() {
  {
    std::lock_guard lock(ConnLock);
    IsConnServer_ = true;
  }
  conn_changed_.notify_all();
}

void TMyClient::ClientRestart() {
  ConnPtr conn;
  {
    std::lock_guard lock(ConnLock);
    IsConnServer_ = false;
    conn = std::move(conn_);
  }
  if (conn) conn->TcpSocket.Shutdown();
  SendMsgList.Clear();
}

void TMyClient::ServerLostConn() {
  std::function<void()> lost_hook;
  TResetMasterEvent reset_master;
  {
    std::lock_guard lock(event_lock_);
    lost_hook = server_lost_hook_;
    reset_master = FResetMaster;
  }
  if (lost_hook) lost_hook();
  // One loss, one restart: only the caller that clears the flag restarts.
  if (IsConnServer_.exchange(false) && reset_master) reset_master();
}

void TMyClient::StartHeartBeat() { ClientHeartBeatThread->Start(); }

void TMyClient::StopHeartBeat() { ClientHeartBeatThread->Stop(); }

void TMyClient::UpgradeCloudInfo() { ClientHeartBeatThread->Upgrade(); }

void TMyClient::SetResetMaster(TResetMasterEvent event) {
  std::lock_guard lock(event_lock_);
  FResetMaster = std::move(event);
}

void TMyClient::SetServerLostHook(std::function<void()> hook) {
  std::lock_guard lock(event_lock_);
  server_lost_hook_ = std::move(hook);
}

void TMyClient::SetHeartBeatReports(THeartBeatReports reports) {
  std::lock_guard lock(event_lock_);
  heart_beat_reports_ = std::move(reports);
}

void TMyClient::SetRevLineEvent(TRevLineEvent event) {
  std::lock_guard lock(event_lock_);
  rev_line_event_ = std::move(event);
}

TMyClient::ConnPtr TMyClient::CurrentConn() {
  std::lock_guard lock(ConnLock);
  return conn_;
}

void TMyClient::RevServerMsgLoop() {
  while (!IsSocketStop) {
    ConnPtr conn;
    {
      std::unique_lock lock(ConnLock);
      conn_changed_.wait_for(lock, kStopPoll, [this] { return stop_ || (IsConnServer_ && conn_); });
      if (stop_) return;
      if (!IsConnServer_ || !conn_) continue;
      conn = conn_;
    }
    for (;;) {
      const std::string line = MySocketUtil::RevString(conn->TcpSocket);
      if (line.empty()) break;
      TRevLineEvent event;
      {
        std::lock_guard lock(event_lock_);
        event = rev_line_event_;
      }
      if (event) event(line);
      AddMsg(line);
    }
    if (stop_ || IsSocketStop) return;
    bool was_current = false;
    {
      std::lock_guard lock(ConnLock);
      was_current = conn_ == conn;
      if (was_current) conn_.reset();
    }
    conn->TcpSocket.Shutdown();
    // A connection let go by a restart or replaced by a new join is no loss.
    if (was_current) ServerLostConn();
  }
}

void TMyClient::SendServerMsgLoop() {
  while (!stop_ && !IsSocketStop) {
    const TBoundedLineQueue::Line line = SendMsgList.Pop(kStopPoll);
    if (!line) continue;
    // Lines queued while there is no master are lost, as on a closed connection.
    const ConnPtr conn = CurrentConn();
    if (!conn) continue;
    // A failed write means the connection is gone; shutting it down lets the
    // receiving thread notice and report the loss.
    if (MySocketUtil::SendString(conn->TcpSocket, *line) == 0) conn->TcpSocket.Shutdown();
  }
}

void TMyClient::HeartBeat() {
  if (!IsConnServer_) return;
  THeartBeatReports reports;
  {
    std::lock_guard lock(event_lock_);
    reports = heart_beat_reports_;
  }
  if (!reports) return;
  try {
    for (const std::string& line : reports()) SendMsgToAll(line);
  } catch (const std::exception&) {
    // A report that cannot be built now is built again at the next beat.
  }
}

}  // namespace hw
