// The receiving side of the "PcStatus" and "CloudPc" messages: a computer
// joining, answering a join or leaving; the heartbeat's reports; and the
// refresh of offline computers that spreads newer knowledge after a join.
// The master guarantees that a message's PcID is its real sender, so reports
// are applied only about that sender; a refresh describes another computer and
// is taken only when newer than what is stored. Thread-safe: the client's
// handler threads call it at once; it posts commands and calls thread-safe
// interfaces. PcInfo must exist while messages are handled.
#pragma once

#include <functional>
#include <string>

#include "core/util/date_time.h"
#include "core/xml_store/xml_doc_save_thread.h"
#include "net/msg/msgs_cloud_pc.h"
#include "net/msg/msgs_pc_status.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/net_pc_area_hooks.h"
#include "net/registry/pc_cloud_report_applier.h"
#include "net/registry/pc_cloud_report_source.h"
#include "net/registry/registry_outbox.h"

namespace hw {

class TNetPcMsgHandling {
 public:
  // Every reference must outlive the object; `xml` may be null (nothing persisted).
  TNetPcMsgHandling(TMyNetPcInfo& registry, TMyChildXmlChange* xml, RegistryOutbox& outbox,
                    NetPcAreaHooks& hooks, const PcCloudReportSource& source,
                    std::function<DateTime()> now = NowUtc);
  ~TNetPcMsgHandling();
  TNetPcMsgHandling(const TNetPcMsgHandling&) = delete;
  TNetPcMsgHandling& operator=(const TNetPcMsgHandling&) = delete;

  // "PcStatus_Online" (answered with "PcStatus_BackOnline") and "PcStatus_BackOnline".
  void HandlePcOnline(const TPcOnlineMsgBase& msg, bool answer_back_online);
  void HandlePcOffline(const TPcOfflineMsg& msg);

  // The heartbeat's stand-alone reports, each about its sender.
  void HandleOnlineTime(const TPcCloudOnlineTimeMsg& msg);
  void HandleCloudSpace(const TPcCloudSpaceMsg& msg);
  void HandleCloudConfig(const TPcCloudConfigMsg& msg);
  void HandleRefreshBackupPath(const TRefreshCloudBackupPathMsg& msg);

  // "CloudPc_RefreshClient" / "CloudPc_RefreshServer". True when adopted. An
  // adopted "CloudPc_RefreshServer" (`pass_on`) is sent on to all as
  // "CloudPc_RefreshClient" when this computer is the master.
  bool HandleRefreshCloudPc(const TRefreshCloudPcBaseMsg& msg, bool pass_on);

  // Routes the nine message types to this object (MsgHandlers). Unregistered
  // again on destruction, which must therefore wait until the client's handler
  // threads have stopped.
  void RegisterHandlers();
  static void UnregisterHandlers();

 private:
  std::string OwnPcID() const;
  void SendIsShare(const std::string& pc_id);

  TMyNetPcInfo& registry_;
  TMyChildXmlChange* xml_;
  RegistryOutbox& outbox_;
  NetPcAreaHooks& hooks_;
  const PcCloudReportSource& source_;
  TPcCloudReportApplier applier_;
  bool registered_ = false;
};

}  // namespace hw
