/*
 * Runs both sides of each election exchange over one socket, so each Conn handle's sends and reads
 * must mirror its Accept counterpart step for step. The Ping pair trades identity, sort
 * information and master answers, and the Reach pair records who reached whom. BeMaster lets a
 * computer claim mastership, and Advance relays a joiner to the group. Every exchange reports what
 * it learns through ElectionRegistry posts and updates MasterInfo or MasterThreadState. Each
 * exchange stops quietly when a read comes back empty or a peer's text fails its checks.
 */
#include "net/election/conn_handles.h"

#include "core/util/date_time.h"
#include "net/election/master_answer.h"
#include "net/election/master_thread_state.h"
#include "net/election/peer_text_check.h"
#include "net/election/registry_posts.h"
#include "net/identity/master_info.h"
#include "net/identity/pc_info.h"
#include "net/msg/msgs_advance.h"
#include "net/msg/msgs_search_server.h"
#include "net/route/my_client.h"
#include "net/tcp/my_socket_util.h"

namespace hw {

namespace {

// Same day-count unit as the start times CheckMax compares against.
double NowDayCount() { return ToDayCount(NowUtc()); }

void SendRunInfo(platform::TcpSocket& socket) {
  const TPcInfoValues self = PcInfo->get();
  TPcRunInfoMsg run;
  run.iStartTime = self.StartTime;
  run.iRanNum = self.RanNum;
  MySocketUtil::SendString(socket, run.getMsgStr());
}

// Takes the peer's sort information; false when nothing came.
bool ReceiveRunInfo(platform::TcpSocket& socket, const std::string& peer_id) {
  const std::string line = MySocketUtil::RevData(socket);
  if (line.empty()) return false;
  TPcRunInfoMsg run;
  run.SetMsgStr(line);
  ElectionRegistry::PeerSort(peer_id, run.iRanNum, run.iStartTime);
  // A peer that becomes or stays the highest candidate gets more time for its master notice.
  if (MasterInfo->CheckMax(peer_id, run.iRanNum, run.iStartTime, NowDayCount())) {
    MasterThreadState->RevMaxMaster();
  }
  return true;
}

void AdoptMaster(const std::string& pc_id, const std::string& ip, const std::string& port) {
  // Only the first master sticks, because SetMasterInfo refuses once one is set; the registry
  // hears of it only then.
  if (MasterInfo->SetMasterInfo(pc_id, ip, port)) ElectionRegistry::PeerIsServer(pc_id);
}

}  // namespace

void TConnPingHandle::Update() {
  ElectionRegistry::PeerActivated(RemovePcID);
  ElectionRegistry::PeerReached(RemovePcID);
  ElectionRegistry::PeerAddress(RemovePcID, RemoveIp, RemovePort);

  const TPcInfoValues self = PcInfo->get();
  TPcInfoMsg info;
  info.iPcID = self.PcID;
  info.iIp = LocalIp;
  info.iPort = LocalPort;
  info.iPcName = self.PcName;
  MySocketUtil::SendString(TcpSocket, info.getMsgStr());
  SendRunInfo(TcpSocket);

  // Mirror of TAcceptPingHandle, which reads the info and run info, sends its own run info, then
  // reads this side's answer before sending its own.
  if (!ReceiveRunInfo(TcpSocket, RemovePcID)) return;
  MySocketUtil::SendString(TcpSocket, MasterAnswerLine());
  const std::string answer = MySocketUtil::RevData(TcpSocket);
  if (IsMasterAnswerYes(answer)) AdoptMaster(RemovePcID, RemoveIp, RemovePort);
}

void TAcceptPingHandle::Update() {
  const std::string line = MySocketUtil::RevData(TcpSocket);
  if (line.empty()) return;
  TPcInfoMsg info;
  info.SetMsgStr(line);
  // The peer's own text is checked before anything is stored; a bad identity or address ends the
  // exchange with nothing recorded.
  if (!IsPeerIdentity(info.iPcID) || !IsPeerAddress(info.iIp, info.iPort)) return;
  RemovePcID = info.iPcID;
  RemoveIp = info.iIp;
  RemovePort = info.iPort;
  ElectionRegistry::PeerAdded(RemovePcID, info.iPcName);
  ElectionRegistry::PeerAddress(RemovePcID, RemoveIp, RemovePort);
  ElectionRegistry::PeerActivated(RemovePcID);
  ElectionRegistry::PeerBeReached(RemovePcID);

  if (!ReceiveRunInfo(TcpSocket, RemovePcID)) return;
  SendRunInfo(TcpSocket);
  const std::string answer = MySocketUtil::RevData(TcpSocket);
  if (answer.empty()) return;
  if (IsMasterAnswerYes(answer)) AdoptMaster(RemovePcID, RemoveIp, RemovePort);
  // Sent last to match the connecting side, which reads this answer after sending its own.
  MySocketUtil::SendString(TcpSocket, MasterAnswerLine());
}

void TConnBeMasterHandle::Update() { MySocketUtil::SendString(TcpSocket, PcInfo->PcID()); }

void TAcceptBeMasterHandle::Update() {
  const std::string pc_id = MySocketUtil::RevData(TcpSocket);
  // A claim is ignored once a master is already set, and the claim carries only an ID, so the
  // claimant's address must come from the registry.
  if (!IsPeerIdentity(pc_id) || !MasterInfo->MasterID().empty()) return;
  const auto address = ElectionRegistry::ReadPcSocket(pc_id);
  if (!address) return;
  AdoptMaster(pc_id, address->first, address->second);
}

void TConnReachHandle::Update() {
  ElectionRegistry::PeerAddress(RemovePcID, RemoveIp, RemovePort);
  ElectionRegistry::PeerActivated(RemovePcID);
  ElectionRegistry::PeerReached(RemovePcID);
  // The accepting side records this computer as having reached it, the reverse of the PeerReached
  // post above.
  TPcReadhInfoMsg info;
  info.iPcID = PcInfo->PcID();
  info.iIp = LocalIp;
  info.iPort = LocalPort;
  MySocketUtil::SendString(TcpSocket, info.getMsgStr());
}

void TAcceptReachHandle::Update() {
  const std::string line = MySocketUtil::RevData(TcpSocket);
  if (line.empty()) return;
  TPcReadhInfoMsg info;
  info.SetMsgStr(line);
  if (!IsPeerIdentity(info.iPcID) || !IsPeerAddress(info.iIp, info.iPort)) return;
  ElectionRegistry::PeerAddress(info.iPcID, info.iIp, info.iPort);
  ElectionRegistry::PeerActivated(info.iPcID);
  ElectionRegistry::PeerBeReached(info.iPcID);
}

void TAcceptAdvanceHandle::Update() {
  const std::string line = MySocketUtil::RevData(TcpSocket);
  if (line.empty()) return;
  TInternetPcInfoMsg joiner;
  joiner.SetMsgStr(line);
  if (!IsPeerIdentity(joiner.iPcID) || !IsPeerAddress(joiner.iIp, joiner.iPort)) return;

  TAdvancePcConnMsg advance;
  advance.iConnPcID = joiner.iPcID;
  advance.iConnPcName = joiner.iPcName;
  advance.iLanIp = joiner.iIp;
  advance.iLanPort = joiner.iPort;
  // A public address that does not check out is left out rather than passed on.
  if (IsPeerAddress(joiner.iInternetIp, joiner.iInternetPort)) {
    advance.iInternetIp = joiner.iInternetIp;
    advance.iInternetPort = joiner.iInternetPort;
  }
  const std::string advance_line = advance.getMsg();
  // Kept also when sent at once: a connection to the master that is about to
  // turn out lost would swallow the line, and the next join repeats it.
  MasterThreadState->AddAdvancePc(joiner.iPcID, advance_line);
  // Relayed to the group only while connected to a server; otherwise the held line stays stored
  // until taken.
  if (MyClient != nullptr && MyClient->IsConnServer()) MyClient->SendMsgToAll(advance_line);
}

}  // namespace hw
