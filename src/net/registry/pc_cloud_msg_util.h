// Builders of the "CloudPc" reports: about this computer (from PcInfo, the
// settings records, the registry and a PcCloudReportSource), and about a stored
// computer for the refresh of offline computers after a join. Thread-safe:
// the inputs are read through their own locks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/date_time.h"
#include "net/msg/msgs_cloud_pc.h"
#include "net/msg/msgs_pc_status.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/pc_cloud_report_source.h"

namespace hw::PcCloudMsgUtil {

// --- this computer; PcInfo and the settings records must exist ---
std::unique_ptr<TPcCloudOnlineTimeMsg> getOnlineTimeMsg(DateTime now);
std::unique_ptr<TPcCloudBaseMsg> getBaseMsg();
// Used = kept copies + backups announced by online computers; total = used +
// what the share settings still offer.
std::unique_ptr<TPcCloudSpaceMsg> getSpaceMsg(const TMyNetPcInfo& registry, const PcCloudReportSource& source);
std::unique_ptr<TPcCloudConfigMsg> getConfigMsg();
std::unique_ptr<TRefreshCloudBackupPathMsg> getBackupPathMsg(const PcCloudReportSource& source);

// Fills the five embedded reports of "PcStatus_Online" / "PcStatus_BackOnline".
void FillOnlineMsg(TPcOnlineMsgBase& msg, const TMyNetPcInfo& registry, const PcCloudReportSource& source,
                   DateTime now);

// The heartbeat sends space and configuration only when this computer's own
// record exists and differs from the report.
bool IsSpaceChanged(const TMyNetPcInfo& registry, const TPcCloudSpaceMsg& report);
bool IsConfigChanged(const TMyNetPcInfo& registry, const TPcCloudConfigMsg& report);

// The "<Split>" list of a backup-path report about `pc_id`.
std::string getBackupPathListStr(const std::string& pc_id, const std::vector<TNetPcBackupPathInfo>& items,
                                 bool with_copy_owners);

// A refresh about a stored computer: its name, online time, space,
// configuration and backup items (without copy owners).
void FillRefreshCloudPcMsg(const TNetPcInfo& pc, TRefreshCloudPcBaseMsg& msg);

// One refresh per stored computer that is not online, this computer left out:
// online computers report for themselves.
template <class RefreshMsg>
std::vector<std::unique_ptr<RefreshMsg>> getRefreshCloudPcMsgs(const TMyNetPcInfo& registry,
                                                               const std::string& own_pc_id) {
  std::vector<std::unique_ptr<RefreshMsg>> messages;
  for (const TNetPcInfo& pc : registry.ReadAllPc(NetPcDepth::WithBackupPaths)) {
    if (pc.IsOnline || pc.PcID == own_pc_id) continue;
    auto msg = std::make_unique<RefreshMsg>();
    FillRefreshCloudPcMsg(pc, *msg);
    messages.push_back(std::move(msg));
  }
  return messages;
}

}  // namespace hw::PcCloudMsgUtil
