/*
 * Turns CloudPc reports received from peers into registry changes, matching state-file commands
 * and view notifications. Each text overload decodes the content into its message type and
 * forwards to the decoded overload. The decoded overload checks that the report names its subject,
 * clamps figures, posts the registry command, then the xml command, then notifies the hooks. Base
 * reports also start a reach check when a usable address remains. Backup-path reports become one
 * list command per queue, starting with a clear.
 */
#include "net/registry/pc_cloud_report_applier.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/settings/computer_id.h"
#include "core/util/net_identity.h"
#include "net/msg/msg_util.h"
#include "net/registry/net_pc_change_infos.h"
#include "net/registry/net_pc_xml.h"

namespace hw {

namespace {

bool IsAbout(const std::string& subject_pc_id, const std::string& report_pc_id) {
  // Both must hold. An empty or malformed subject therefore rejects every report, even one whose
  // PcID matches it.
  return report_pc_id == subject_pc_id && MyComputerID::IsValidID(subject_pc_id);
}

template <class Report>
std::unique_ptr<Report> Decode(std::string_view content) {
  // Each call decodes into a fresh object, so no field carries over between reports.
  auto report = std::make_unique<Report>();
  report->SetMsgStr(content);
  return report;
}

template <class Number>
Number NotBelowZero(Number value) {
  // Clamps negatives to zero: -5 gives 0, while 7 stays 7.
  return std::max<Number>(value, 0);
}

// Addresses are connected to later: anything but an address and port is dropped.
std::string IpOrEmpty(const std::string& ip) { return MyParseHost::IsIpStr(ip) ? ip : std::string(); }
std::string PortOrEmpty(const std::string& port) { return MyParseHost::IsPortStr(port) ? port : std::string(); }

}  // namespace

TPcCloudReportApplier::TPcCloudReportApplier(TMyNetPcInfo& registry, TMyChildXmlChange* xml,
                                             NetPcAreaHooks& hooks, RegistryOutbox& outbox,
                                             std::function<DateTime()> now)
    : registry_(registry), xml_(xml), hooks_(hooks), outbox_(outbox), now_(std::move(now)) {}

void TPcCloudReportApplier::PostXml(ChangePtr command) {
  // With no state file, the command is discarded while the registry change still applies.
  if (xml_ != nullptr) xml_->AddChange(std::move(command));
}

DateTime TPcCloudReportApplier::ClampedOnlineTime(const TPcCloudOnlineTimeMsg& report) const {
  // A report stamped one hour ahead of now is stored as now; earlier stamps pass unchanged.
  return std::min(report.getLastOnlineTime(), now_());
}

bool TPcCloudReportApplier::ApplyOnlineTime(const std::string& subject_pc_id, std::string_view content) {
  // The decoded report lives until the forwarded call returns.
  return ApplyOnlineTime(subject_pc_id, *Decode<TPcCloudOnlineTimeMsg>(content));
}
bool TPcCloudReportApplier::ApplyBase(const std::string& subject_pc_id, std::string_view content) {
  return ApplyBase(subject_pc_id, *Decode<TPcCloudBaseMsg>(content));
}
bool TPcCloudReportApplier::ApplySpace(const std::string& subject_pc_id, std::string_view content) {
  return ApplySpace(subject_pc_id, *Decode<TPcCloudSpaceMsg>(content));
}
bool TPcCloudReportApplier::ApplyConfig(const std::string& subject_pc_id, std::string_view content) {
  return ApplyConfig(subject_pc_id, *Decode<TPcCloudConfigMsg>(content));
}
bool TPcCloudReportApplier::ApplyBackupPaths(const std::string& subject_pc_id, std::string_view content) {
  return ApplyBackupPaths(subject_pc_id, *Decode<TRefreshCloudBackupPathMsg>(content));
}

bool TPcCloudReportApplier::ApplyOnlineTime(const std::string& subject_pc_id,
                                            const TPcCloudOnlineTimeMsg& report) {
  if (!IsAbout(subject_pc_id, report.iPcID)) return false;
  const DateTime last_online = ClampedOnlineTime(report);
  registry_.AddChange(std::make_unique<TNetPcOnlineTimeInfo>(subject_pc_id, last_online));
  PostXml(std::make_unique<TNetPcOnlineTimeXml>(subject_pc_id, last_online));
  hooks_.ViewPcChanged(subject_pc_id);
  return true;
}

bool TPcCloudReportApplier::ApplyBase(const std::string& subject_pc_id, const TPcCloudBaseMsg& report) {
  if (!IsAbout(subject_pc_id, report.iPcID)) return false;
  // The base report carries the name, which adds or renames the computer in the registry, the file
  // and the views.
  registry_.AddChange(std::make_unique<TNetPcAddInfo>(subject_pc_id, report.iPcName));
  PostXml(std::make_unique<TNetPcAddXml>(subject_pc_id, report.iPcName));
  hooks_.ViewPcAdd(subject_pc_id, report.iPcName);
  // Each address and port is filtered on its own. An invalid IP becomes empty even when its port
  // is valid, and the reverse also holds.
  TNetPcReachTarget target{subject_pc_id, IpOrEmpty(report.iLanIp), PortOrEmpty(report.iLanPort),
                           IpOrEmpty(report.iInternetIp), PortOrEmpty(report.iInternetPort)};
  // The reach check runs only when at least one IP survived. Ports alone never trigger it.
  if (!target.LanIp.empty() || !target.InternetIp.empty()) outbox_.CheckReach(target);
  return true;
}

bool TPcCloudReportApplier::ApplySpace(const std::string& subject_pc_id, const TPcCloudSpaceMsg& report) {
  if (!IsAbout(subject_pc_id, report.iPcID)) return false;
  // All three figures are clamped before either queue sees them, so the registry and file hold the
  // same values.
  const std::int64_t used = NotBelowZero(report.iUsedSpace);
  const std::int64_t total = NotBelowZero(report.iTotalSpace);
  const std::int64_t backup = NotBelowZero(report.iBackupSpace);
  registry_.AddChange(std::make_unique<TNetPcCloudSpaceInfo>(subject_pc_id, used, total, backup));
  PostXml(std::make_unique<TNetPcCloudSpaceXml>(subject_pc_id, used, total, backup));
  hooks_.ViewPcChanged(subject_pc_id);
  return true;
}

bool TPcCloudReportApplier::ApplyConfig(const std::string& subject_pc_id, const TPcCloudConfigMsg& report) {
  if (!IsAbout(subject_pc_id, report.iPcID)) return false;
  // Only the copy count is clamped. The flag and the MD5 string are stored as reported.
  const int copy_count = NotBelowZero(report.iCopyCount);
  registry_.AddChange(std::make_unique<TNetPcCloudConfigInfo>(subject_pc_id, report.iIsFileInvisible,
                                                              report.iIvPasswordMD5, copy_count));
  PostXml(std::make_unique<TNetPcCloudConfigXml>(subject_pc_id, report.iIsFileInvisible, report.iIvPasswordMD5,
                                                 copy_count));
  hooks_.ViewPcChanged(subject_pc_id);
  return true;
}

bool TPcCloudReportApplier::ApplyBackupPaths(const std::string& subject_pc_id,
                                             const TRefreshCloudBackupPathMsg& report) {
  if (!IsAbout(subject_pc_id, report.iPcID)) return false;
  // One command per queue: the items are replaced whole, never mixed with another report's.
  auto changes = std::make_unique<TNetPcChangeInfoList>();
  auto xml = std::make_unique<TNetPcXmlList>();
  // The clear comes first, so items missing from the report disappear. A report with an empty list
  // removes all of the subject's items.
  changes->Add(std::make_unique<TNetPcBackupPathClearInfo>(subject_pc_id));
  xml->Add(std::make_unique<TNetPcBackupPathClearXml>(subject_pc_id));

  std::size_t item_count = 0;
  for (const std::string& entry_text : MsgUtil::getMsgList(report.iBackupPathAddMsgList)) {
    // The bound counts accepted entries only. Entries with a foreign PcID or an empty path are
    // skipped without using up the limit.
    if (item_count >= kMaxNetPcBackupPathCount) break;
    const auto entry = Decode<TCloudBackupPathAddMsg>(entry_text);
    if (entry->iPcID != subject_pc_id || entry->iFullPath.empty()) continue;
    ++item_count;
    TNetPcBackupPathInfo item;
    item.FullPath = entry->iFullPath;
    item.PathType = entry->iPathType;
    item.IsEncrypt = entry->iIsEncrypt;
    item.PasswordMD5 = entry->iPasswordMD5;
    item.PasswordHint = entry->iPasswordHint;
    item.FolderSpace = NotBelowZero(entry->iFolderSpace);
    item.FileCount = NotBelowZero(entry->iFileCount);
    item.CopyCount = NotBelowZero(entry->iCopyCount);
    changes->Add(std::make_unique<TNetPcBackupPathAddInfo>(subject_pc_id, item));
    xml->Add(std::make_unique<TNetPcBackupPathAddXml>(subject_pc_id, item));

    std::size_t owner_count = 0;
    // The owner list is split with the level-two separator, matching how EntryStr nests it.
    for (const std::string& owner_text : MsgUtil::getLevelTwoMsgList(entry->iCopyOwnerAddMsgListMsg)) {
      // The owner counter restarts for every entry, so the limit applies per item.
      if (owner_count >= kMaxNetPcCopyOwnerCount) break;
      const auto owner = Decode<TCloudBackupPathOwnerAddMsg>(owner_text);
      if (owner->iPcID != subject_pc_id || owner->iFullPath != entry->iFullPath ||
          !MyComputerID::IsValidID(owner->iCopyOwner)) {
        continue;
      }
      ++owner_count;
      const std::int64_t space = NotBelowZero(owner->iOwnerSpace);
      changes->Add(std::make_unique<TNetPcBackupPathCopyOwnerAddInfo>(subject_pc_id, entry->iFullPath,
                                                                      owner->iCopyOwner, space));
      xml->Add(std::make_unique<TNetPcBackupPathCopyOwnerAddXml>(subject_pc_id, entry->iFullPath,
                                                                 owner->iCopyOwner, space));
    }
  }
  // The whole clear-and-add sequence goes in as one command per queue, so no other report's
  // commands interleave with it.
  registry_.AddChange(std::move(changes));
  PostXml(std::move(xml));
  hooks_.ViewPcChanged(subject_pc_id);
  return true;
}

}  // namespace hw
