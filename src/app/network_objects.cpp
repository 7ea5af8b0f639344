/*
 * Builds and wires the network area of the core: each object is owned here through a unique_ptr,
 * and a global pointer for the same role is set to it, so other code reaches these objects through
 * those globals. The constructor creates them in dependency order, installs the callbacks and
 * registers the message handlers. The callbacks route accepted sockets by kind, announce a join,
 * build heartbeat reports and turn cycle events into view commands. The destructor clears each
 * global before freeing its object, in roughly reverse order. StartNetwork runs after the saved
 * state is read, StopActivity before destruction, and Status and Peers build the control JSON.
 */
#include "app/network_objects.h"

#include "backup/backup_cloud_report_source.h"
#include "backup/backup_file_control.h"
#include "cloud/cloud_report_source.h"
#include "core/fronts/core_fronts.h"
#include "core/settings/settings_singletons.h"
#include "core/util/date_time.h"
#include "net/cycle/master_thread.h"
#include "net/election/conn_send_msgs.h"
#include "net/election/election_msg_handlers.h"
#include "net/election/master_queues.h"
#include "net/election/master_thread_state.h"
#include "net/identity/group_secret.h"
#include "net/identity/master_info.h"
#include "net/identity/pc_info.h"
#include "net/lan/broadcast_endpoint.h"
#include "net/msg/msgs_cloud_pc.h"
#include "net/msg/msgs_pc_status.h"
#include "net/msg/msgs_send_client.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/net_pc_area_hooks.h"
#include "net/registry/net_pc_msg_handling.h"
#include "net/registry/pc_cloud_msg_util.h"
#include "net/registry/pc_cloud_report_source.h"
#include "net/registry/registry_outbox.h"
#include "net/route/my_client.h"
#include "net/route/my_server.h"
#include "net/tcp/my_listener.h"
#include "net/cycle/network_error.h"
#include "ui/model/network_view_hooks.h"
#include "ui/model/network_face_commands.h"
#include "ui/model/network_view_state.h"
#include "net/upnp/port_mapping.h"

namespace hw {

namespace {

// True only when a master is known and its ID equals this computer's; an empty master ID never
// matches, even against an empty PC ID.
bool IsThisComputerMaster() {
  const std::string master = MasterInfo->MasterID();
  return !master.empty() && master == PcInfo->PcID();
}

// The registry's answers and reach checks go out through the client and the election queue.
class TNetRegistryOutbox : public RegistryOutbox {
 public:
  // The line is wrapped in a send-client message with a target ID, so the client delivers it to
  // that one computer instead of to all.
  void SendToPc(const std::string& pc_id, const std::string& line) override {
    TSendClientMsg wrapper;
    wrapper.iSendMsgStr = line;
    wrapper.iTargetPcID = pc_id;
    MyClient->AddSendMsgStr(wrapper.getMsg());
  }
  void SendToAll(const std::string& line) override { MyClient->SendMsgToAll(line); }
  // Reach checks go through the master connection queue, not the client, carrying both the LAN and
  // the internet address of the target.
  void CheckReach(const TNetPcReachTarget& t) override {
    MyMasterConn->AddChange(
        std::make_unique<TInternetConnSendReachMsg>(t.PcID, t.LanIp, t.LanPort, t.InternetIp, t.InternetPort));
  }
  bool IsMaster() const override { return IsThisComputerMaster(); }
};

// Sends every refresh about offline computers of the registry to one computer.
template <class RefreshMsg>
void SendRefreshes(RegistryOutbox& outbox, const std::string& target) {
  // The registry yields the refresh messages, given this computer's ID. Each one is sent on its
  // own to the single target. RefreshMsg picks the kind: the server kind goes to the master on
  // joining, and the client kind goes to a client joining this master.
  for (const auto& msg : PcCloudMsgUtil::getRefreshCloudPcMsgs<RefreshMsg>(*MyNetPcInfo, PcInfo->PcID())) {
    outbox.SendToPc(target, msg->getMsg());
  }
}

// Function-local static: one outbox for the process, built on first call; it has no fields and
// reaches the client and the queue through the globals on each call.
TNetRegistryOutbox& Outbox() {
  static TNetRegistryOutbox outbox;
  return outbox;
}

// Both are statics built on first call: the backup source is constructed first, so it is destroyed
// after the cloud source that refers to it.
const PcCloudReportSource& ReportSource() {
  static TBackupCloudReportSource backup;
  static TCloudReportSource source(backup);
  return source;
}

// The registry's events for the views, and for backup when a computer comes online.
class TCoreAreaHooks : public TNetworkViewHooks {
 public:
  // The hooks keep a reference to the links held by TNetworkObjects; that member is destroyed only
  // after the destructor body has freed these hooks.
  TCoreAreaHooks(TMyNetPcInfo& registry, TNetworkViewState& views, const TNetworkAreaLinks& links)
      : TNetworkViewHooks(registry, views), links_(links) {}
  // The views are updated first, then backup file control is told that the computer is online.
  void ViewOnlineBackup(const std::string& pc_id) override {
    TNetworkViewHooks::ViewOnlineBackup(pc_id);
    TMyBackupFileControl::PcOnlineNotice(pc_id);
  }
  void TransferPcOnline(const std::string& pc_id) override {
    if (links_.TransferPcOnline) links_.TransferPcOnline(pc_id);
  }
  void TransferPcOffline(const std::string& pc_id) override {
    if (links_.TransferPcOffline) links_.TransferPcOffline(pc_id);
  }

 private:
  const TNetworkAreaLinks& links_;
};

// Heartbeat lines in order: online time, space, config, backup path. Space and config are added
// only when they differ from what the registry holds; the other two are always sent.
std::vector<std::string> HeartBeatReports() {
  std::vector<std::string> lines;
  const DateTime now = NowUtc();
  lines.push_back(PcCloudMsgUtil::getOnlineTimeMsg(now)->getMsg());
  const auto space = PcCloudMsgUtil::getSpaceMsg(*MyNetPcInfo, ReportSource());
  if (PcCloudMsgUtil::IsSpaceChanged(*MyNetPcInfo, *space)) lines.push_back(space->getMsg());
  const auto config = PcCloudMsgUtil::getConfigMsg();
  if (PcCloudMsgUtil::IsConfigChanged(*MyNetPcInfo, *config)) lines.push_back(config->getMsg());
  lines.push_back(PcCloudMsgUtil::getBackupPathMsg(ReportSource())->getMsg());
  return lines;
}

// After joining the master: announce this computer to all, then tell the
// master what this one knows of offline computers.
void OnJoinedMaster(const std::string& master_id) {
  // The online message is filled from the registry and report source at the current UTC time and
  // goes to every computer; the refreshes then go only to the master.
  TPcOnlineMsg online;
  online.iPcID = PcInfo->PcID();
  PcCloudMsgUtil::FillOnlineMsg(online, *MyNetPcInfo, ReportSource(), NowUtc());
  MyClient->SendMsgToAll(online);
  SendRefreshes<TRefreshServerCloudPcMsg>(Outbox(), master_id);
}

// What the cycle tells the views, as face commands.
void PostCycleEvent(TNetworkViewState& views, TMasterThread::CycleEvent event, int remain) {
  // Cycle events are dropped while the network face is null. CountdownRemain shows the panel and
  // then sets its remaining count; the other events ignore `remain`.
  if (MyNetworkFace == nullptr) return;
  using Event = TMasterThread::CycleEvent;
  switch (event) {
    case Event::NotConnected:
      MyNetworkFace->AddChange(std::make_unique<TSbMyStatusNotConnInfo>(views));
      MyNetworkFace->AddChange(std::make_unique<TNetworkServerOfflineFace>(views));
      break;
    case Event::Connecting:
      MyNetworkFace->AddChange(std::make_unique<TSbMyStatusConningInfo>(views));
      break;
    case Event::Connected:
      MyNetworkFace->AddChange(std::make_unique<TSbMyStatusConnInfo>(views));
      break;
    case Event::CountdownRemain:
      MyNetworkFace->AddChange(std::make_unique<TPlNetworkConnShowInfo>(views));
      MyNetworkFace->AddChange(std::make_unique<TPlNetworkConnRemainInfo>(views, remain));
      break;
    case Event::CountdownHide:
      MyNetworkFace->AddChange(std::make_unique<TPlNetworkConnHideInfo>(views));
      break;
  }
}

// Empty when the setting is null or safe mode is off; otherwise the safe setting's CloudIDNum.
std::string CurrentGroupSecretText() {
  if (CloudSafeSettingInfo == nullptr) return {};
  const auto safe = CloudSafeSettingInfo->get();
  return safe.IsCloudSafe ? safe.CloudIDNum : std::string();
}

}  // namespace

// Each global is set right after its object is created, so objects built later can reach the
// earlier ones through it.
TNetworkObjects::TNetworkObjects(TNetworkAreaLinks links) : links_(std::move(links)) {
  pc_info_ = std::make_unique<TPcInfo>();
  PcInfo = pc_info_.get();
  master_info_ = std::make_unique<TMasterInfo>();
  MasterInfo = master_info_.get();
  net_pc_info_ = std::make_unique<TMyNetPcInfo>();
  MyNetPcInfo = net_pc_info_.get();
  views_ = std::make_unique<TNetworkViewState>(FaceMyPcID);
  view_hooks_ = std::make_unique<TCoreAreaHooks>(*MyNetPcInfo, *views_, links_);
  // The router is searched for once the settings are read (at the first question).
  port_mapping_ = std::make_unique<TPortMapping>();
  PortMapping = port_mapping_.get();
  server_ = std::make_unique<TMyServer>();
  MyServer = server_.get();
  client_ = std::make_unique<TMyClient>();
  MyClient = client_.get();
  // The LAN datagram endpoint.
  broadcast_ = std::make_unique<TfrmBroadcast>();
  frmBroadcast = broadcast_.get();
  master_state_ = std::make_unique<TMasterThreadState>();
  MasterThreadState = master_state_.get();
  master_conn_ = std::make_unique<TMyMasterConn>();
  MyMasterConn = master_conn_.get();
  master_accept_ = std::make_unique<TMyMasterAccept>();
  MyMasterAccept = master_accept_.get();

  // Set before the listener, which is handed NetGroupSecret at construction.
  NetGroupSecret = CurrentGroupSecretText;
  // Accepted sockets are routed by kind: search connections go to the master accept queue and
  // control connections to the server. File-data connections go to the transfer links, but only
  // when those links are non-empty.
  TTcpAcceptRouter router;
  router.SearchServer = [](platform::TcpSocket socket) { MyMasterAccept->AcceptSocket(std::move(socket)); };
  router.Server = [](platform::TcpSocket socket) { MyServer->AcceptSocket(std::move(socket)); };
  if (links_.UploadFile) router.UploadFile = links_.UploadFile;
  if (links_.DownloadFile) router.DownloadFile = links_.DownloadFile;
  listener_ = std::make_unique<TMyListener>(router, NetGroupSecret);
  MyListener = listener_.get();
  TNetworkViewState* views = views_.get();
  // The lambda captures the raw view state pointer; views_ is a member destroyed after the
  // destructor body frees master_thread_, so the pointer stays valid for the cycle's life.
  master_thread_ = std::make_unique<TMasterThread>(OnJoinedMaster, [views](TMasterThread::CycleEvent event, int remain) {
    PostCycleEvent(*views, event, remain);
  });
  MasterThread = master_thread_.get();

  // Handlers are registered only once the client, server, queues and listener exist for them to
  // use.
  msg_handling_ = std::make_unique<TNetPcMsgHandling>(*MyNetPcInfo, MyNetPcXmlWrite, Outbox(), *view_hooks_,
                                                      ReportSource());
  msg_handling_->RegisterHandlers();
  RegisterElectionMsgHandlers();
  // A reset request from the client restarts the network cycle through the global.
  MyClient->SetResetMaster([] { MasterThread->RestartNetwork(); });
  MyClient->SetHeartBeatReports(HeartBeatReports);
  MyServer->SetClientJoined([](const std::string& pc_id) {
    SendRefreshes<TRefreshClientCloudPcMsg>(Outbox(), pc_id);
  });
}

// Each global is nulled before its object is freed, so readers of a global see null rather than a
// freed object; the cycle goes first and this computer's identity last.
TNetworkObjects::~TNetworkObjects() {
  // Shutdown step 4, in its order.
  MasterThread = nullptr;
  master_thread_.reset();
  MyListener = nullptr;
  listener_.reset();
  MyMasterAccept = nullptr;
  master_accept_.reset();
  MyMasterConn = nullptr;
  master_conn_.reset();
  // Its event is unbound with the cycle's LAN discovery; its senders ran on MyMasterConn.
  frmBroadcast = nullptr;
  broadcast_.reset();
  // Has no global; it is freed before the client it sends through by way of the outbox.
  msg_handling_.reset();
  MyClient = nullptr;
  client_.reset();
  MyServer = nullptr;
  server_.reset();
  PortMapping = nullptr;
  port_mapping_.reset();
  NetGroupSecret = nullptr;
  MasterThreadState = nullptr;
  master_state_.reset();
  MyNetPcInfo = nullptr;
  net_pc_info_.reset();
  view_hooks_.reset();
  MasterInfo = nullptr;
  master_info_.reset();
  PcInfo = nullptr;
  pc_info_.reset();
}

// The views are refreshed from the loaded registry before the cycle thread starts.
void TNetworkObjects::StartNetwork() {
  view_hooks_->RefreshAll();
  master_thread_->Start();
}

// The listener is stopped first so no new connection is handed on while the others clear their
// threads; the registry comes last.
void TNetworkObjects::StopActivity() {
  listener_->StopHandle();
  master_conn_->ClearThread();
  master_accept_->ClearThread();
  client_->ClearThread();
  server_->ClearThread();
  net_pc_info_->ClearThread();
}

control::Json TNetworkObjects::Status() const {
  const TMasterValues master = master_info_->get();
  control::Json status{{"master_id", master.MasterID},
                       {"joined", master_thread_->IsJoined() && client_->IsConnServer()},
                       {"listen_port", listener_->ListenPort()},
                       {"network_error", LastNetworkError.get()}};
  const TNetworkViewModels views = views_->get();
  status["status_bar"] = views.StatusBar.getText();
  status["connection_panel"] = views.ConnPanel.getText();
  status["down_speed"] = views.StatusBar.getDownSpeedText();
  status["up_speed"] = views.StatusBar.getUpSpeedText();
  // Only the master lists its clients; this is the same test as IsThisComputerMaster, made on the
  // owned objects.
  if (!master.MasterID.empty() && master.MasterID == pc_info_->PcID()) {
    status["clients"] = server_->getClientPcIDs();
  }
  return status;
}

control::Json TNetworkObjects::Peers() const {
  control::Json peers = control::Json::array();
  // Read without backup paths, since the peer list does not report them.
  for (const TNetPcInfo& pc : net_pc_info_->ReadAllPc(NetPcDepth::WithoutBackupPaths)) {
    peers.push_back({{"id", pc.PcID},
                     {"name", pc.PcName},
                     {"ip", pc.Ip},
                     {"port", pc.Port},
                     {"online", pc.IsOnline},
                     {"master", pc.IsServer},
                     {"offered_space", pc.TotalSpace},
                     {"used_space", pc.UsedSpace},
                     {"backup_space", pc.BackupSpace},
                     {"priority", pc.BackupPriority}});
  }
  return peers;
}

}  // namespace hw
