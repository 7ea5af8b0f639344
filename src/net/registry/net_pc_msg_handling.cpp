/*
 * Turns incoming join, leave, heartbeat and refresh messages into registry change commands, area
 * hook calls and replies. The lambdas set in RegisterHandlers call the Handle methods. The join,
 * leave and refresh handlers drop IDs that are not computer IDs, then post changes to registry_
 * (and to xml_ when it is set), notify areas through hooks_ and pass each report to applier_. A
 * join also sends back this computer's share flag and, for a first join only, a back-online
 * message. A refresh is adopted after a check under the registry's data lock, and the master
 * forwards adopted server refreshes to all.
 */
#include "net/registry/net_pc_msg_handling.h"

#include <memory>
#include <utility>

#include "core/settings/computer_id.h"
#include "net/identity/pc_info.h"
#include "net/msg/msg_handlers.h"
#include "net/msg/msgs_file_share.h"
#include "net/registry/net_pc_change_infos.h"
#include "net/registry/net_pc_xml.h"
#include "net/registry/pc_cloud_msg_util.h"

namespace hw {

// applier_ gets the same registry, state file, hooks and outbox, plus the clock, so reports
// applied there land in the same stores the handlers post to.
TNetPcMsgHandling::TNetPcMsgHandling(TMyNetPcInfo& registry, TMyChildXmlChange* xml, RegistryOutbox& outbox,
                                     NetPcAreaHooks& hooks, const PcCloudReportSource& source,
                                     std::function<DateTime()> now)
    : registry_(registry), xml_(xml), outbox_(outbox), hooks_(hooks), source_(source),
      applier_(registry, xml, hooks, outbox, std::move(now)) {}

TNetPcMsgHandling::~TNetPcMsgHandling() {
  // Only an object that ran RegisterHandlers removes the nine handlers, which are looked up by
  // message type alone.
  if (registered_) UnregisterHandlers();
}

// With no PcInfo this is empty, so the refresh check then compares against an empty ID.
std::string TNetPcMsgHandling::OwnPcID() const { return PcInfo != nullptr ? PcInfo->PcID() : std::string(); }

void TNetPcMsgHandling::SendIsShare(const std::string& pc_id) {
  // Without PcInfo the ID and name stay at their defaults; the share flag from source_ is sent
  // either way.
  TClientSendIsShareMsg msg;
  if (PcInfo != nullptr) {
    const TPcInfoValues own = PcInfo->get();
    msg.iPcID = own.PcID;
    msg.iPcName = own.PcName;
  }
  msg.iIsShareFile = source_.IsShareFile();
  outbox_.SendToPc(pc_id, msg.getMsg());
}

void TNetPcMsgHandling::HandlePcOnline(const TPcOnlineMsgBase& msg, bool answer_back_online) {
  const std::string& pc_id = msg.iPcID;
  // An invalid ID is dropped before any change, hook or reply.
  if (!MyComputerID::IsValidID(pc_id)) return;
  registry_.AddChange(std::make_unique<TNetPcOnlineInfo>(pc_id));

  TPcCloudBaseMsg base;
  base.SetMsgStr(msg.iPcCloudBaseMsgStr);
  // The name in the base report is used only when it describes the sender. For example, sender "A"
  // carrying a base about "B" keeps the name stored for "A".
  const std::string pc_name = base.iPcID == pc_id ? base.iPcName : registry_.ReadPcName(pc_id);
  hooks_.ViewPcOnline(pc_id, pc_name);
  hooks_.TransferPcOnline(pc_id);
  hooks_.RemoveNoticesPcOnline(pc_id);
  hooks_.OnlineChecksAddPc(pc_id);
  hooks_.FileSendPcOnline(pc_id, true);
  hooks_.SharePcOnline(pc_id, true);
  // Both a join and a join answer get the share flag back.
  SendIsShare(pc_id);

  // Each report is applied about pc_id. The base was parsed above, and the other reports go on as
  // strings.
  applier_.ApplyOnlineTime(pc_id, msg.iPcCloudOnlineMsgStr);
  applier_.ApplyBase(pc_id, base);
  applier_.ApplySpace(pc_id, msg.iPcCloudSpaceMsgStr);
  applier_.ApplyConfig(pc_id, msg.iPcCloudConfigMsgStr);
  applier_.ApplyBackupPaths(pc_id, msg.iPcCloudBackupPathMsgStr);
  // This hook runs after the backup paths have been applied.
  hooks_.ViewOnlineBackup(pc_id);

  // Only a first join is answered. A back-online message passes false, so two computers never
  // answer each other in a loop.
  if (answer_back_online) {
    TPcBackOnlineMsg back;
    PcCloudMsgUtil::FillOnlineMsg(back, registry_, source_, applier_.Now());
    outbox_.SendToPc(pc_id, back.getMsg());
  }
}

void TNetPcMsgHandling::HandlePcOffline(const TPcOfflineMsg& msg) {
  const std::string& pc_id = msg.iPcID;
  if (!MyComputerID::IsValidID(pc_id)) return;
  // A leave applies no reports and sends no reply; the file-send and share hooks get false.
  registry_.AddChange(std::make_unique<TNetPcOfflineInfo>(pc_id));
  hooks_.ViewPcOffline(pc_id);
  hooks_.SearchesPcOffline(pc_id);
  hooks_.TransferPcOffline(pc_id);
  hooks_.FileSendPcOnline(pc_id, false);
  hooks_.SharePcOnline(pc_id, false);
}

// These four take the ID from the message itself and hand the whole parsed message to applier_.
void TNetPcMsgHandling::HandleOnlineTime(const TPcCloudOnlineTimeMsg& msg) { applier_.ApplyOnlineTime(msg.iPcID, msg); }

void TNetPcMsgHandling::HandleCloudSpace(const TPcCloudSpaceMsg& msg) { applier_.ApplySpace(msg.iPcID, msg); }

void TNetPcMsgHandling::HandleCloudConfig(const TPcCloudConfigMsg& msg) { applier_.ApplyConfig(msg.iPcID, msg); }

void TNetPcMsgHandling::HandleRefreshBackupPath(const TRefreshCloudBackupPathMsg& msg) {
  applier_.ApplyBackupPaths(msg.iPcID, msg);
}

bool TNetPcMsgHandling::HandleRefreshCloudPc(const TRefreshCloudPcBaseMsg& msg, bool pass_on) {
  const std::string& pc_id = msg.iCloudPcID;
  // This computer knows itself best; a refresh about it is stale by nature.
  if (!MyComputerID::IsValidID(pc_id) || pc_id == OwnPcID()) return false;

  TPcCloudOnlineTimeMsg online;
  online.SetMsgStr(msg.iPcCloudOnlineTimeMsgStr);
  // The online-time report must describe the same computer as the refresh, or the whole refresh is
  // refused.
  if (online.iPcID != pc_id) return false;
  const DateTime last_online = applier_.ClampedOnlineTime(online);
  {
    // The lock covers only the read and the checks; the changes are posted after it is released.
    // For example, stored offline with LastOnlineTime day 100: a refresh at day 100 or 99 is
    // refused, day 101 is adopted. A stored online computer is always refused.
    const auto guard = registry_.LockData();
    const auto stored = registry_.ReadOnePc(pc_id, NetPcDepth::WithoutBackupPaths);
    if (stored) {
      if (stored->IsOnline || last_online <= stored->LastOnlineTime) return false;
    } else if (registry_.PcCount() >= kMaxNetPcCount) {
      return false;
    }
  }

  // The add is posted for known and new computers alike, so an adopted refresh also sets the
  // stored name.
  registry_.AddChange(std::make_unique<TNetPcAddInfo>(pc_id, msg.iCloudPcName));
  if (xml_ != nullptr) xml_->AddChange(std::make_unique<TNetPcAddXml>(pc_id, msg.iCloudPcName));
  hooks_.ViewPcAdd(pc_id, msg.iCloudPcName);
  // The already-parsed online report is reused instead of parsing its string again.
  applier_.ApplyOnlineTime(pc_id, online);
  applier_.ApplySpace(pc_id, msg.iPcClousSpaceMsgStr);
  applier_.ApplyConfig(pc_id, msg.iPcCloudConfigMsgStr);
  applier_.ApplyBackupPaths(pc_id, msg.iPcCloudBackupPathMsgStr);

  // The strings are forwarded unchanged. Receivers handle "CloudPc_RefreshClient" with pass_on
  // false, so it is not forwarded again.
  if (pass_on && outbox_.IsMaster()) {
    TRefreshClientCloudPcMsg client;
    client.iCloudPcID = msg.iCloudPcID;
    client.iCloudPcName = msg.iCloudPcName;
    client.iPcCloudOnlineTimeMsgStr = msg.iPcCloudOnlineTimeMsgStr;
    client.iPcClousSpaceMsgStr = msg.iPcClousSpaceMsgStr;
    client.iPcCloudConfigMsgStr = msg.iPcCloudConfigMsgStr;
    client.iPcCloudBackupPathMsgStr = msg.iPcCloudBackupPathMsgStr;
    outbox_.SendToAll(client.getMsg());
  }
  return true;
}

void TNetPcMsgHandling::RegisterHandlers() {
  MsgHandlers::Set<TPcOnlineMsg>([this](TPcOnlineMsg& msg) { HandlePcOnline(msg, true); });
  MsgHandlers::Set<TPcBackOnlineMsg>([this](TPcBackOnlineMsg& msg) { HandlePcOnline(msg, false); });
  MsgHandlers::Set<TPcOfflineMsg>([this](TPcOfflineMsg& msg) { HandlePcOffline(msg); });
  MsgHandlers::Set<TPcCloudOnlineTimeMsg>([this](TPcCloudOnlineTimeMsg& msg) { HandleOnlineTime(msg); });
  MsgHandlers::Set<TPcCloudSpaceMsg>([this](TPcCloudSpaceMsg& msg) { HandleCloudSpace(msg); });
  MsgHandlers::Set<TPcCloudConfigMsg>([this](TPcCloudConfigMsg& msg) { HandleCloudConfig(msg); });
  MsgHandlers::Set<TRefreshCloudBackupPathMsg>(
      [this](TRefreshCloudBackupPathMsg& msg) { HandleRefreshBackupPath(msg); });
  MsgHandlers::Set<TRefreshClientCloudPcMsg>(
      [this](TRefreshClientCloudPcMsg& msg) { HandleRefreshCloudPc(msg, false); });
  MsgHandlers::Set<TRefreshServerCloudPcMsg>(
      [this](TRefreshServerCloudPcMsg& msg) { HandleRefreshCloudPc(msg, true); });
  // Set only after all nine handlers are in place; the destructor relies on it.
  registered_ = true;
}

void TNetPcMsgHandling::UnregisterHandlers() {
  // This list must name the same nine types that RegisterHandlers sets.
  for (std::string_view type : {TPcOnlineMsg::kMsgType, TPcBackOnlineMsg::kMsgType, TPcOfflineMsg::kMsgType,
                                TPcCloudOnlineTimeMsg::kMsgType, TPcCloudSpaceMsg::kMsgType,
                                TPcCloudConfigMsg::kMsgType, TRefreshCloudBackupPathMsg::kMsgType,
                                TRefreshClientCloudPcMsg::kMsgType, TRefreshServerCloudPcMsg::kMsgType}) {
    MsgHandlers::Remove(type);
  }
}

}  // namespace hw
