// Applies the "CloudPc" reports about one computer: the registry, the state
// file and the views learn the new values, and a base report starts a reach
// check. Reports come from peers, so a report is applied only when it is about
// the computer it claims to describe (`subject_pc_id`, checked by the caller
// against the message); others are dropped. Online times later than now are
// taken as now, negative figures as 0, and lists stop at their bounds.
// Thread-safe: it only posts commands and calls thread-safe interfaces.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/util/date_time.h"
#include "core/xml_store/xml_doc_save_thread.h"
#include "net/msg/msgs_cloud_pc.h"
#include "net/registry/my_net_pc_info.h"
#include "net/registry/net_pc_area_hooks.h"
#include "net/registry/registry_outbox.h"

namespace hw {

class TPcCloudReportApplier {
 public:
  // `xml` may be null: nothing is persisted then.
  TPcCloudReportApplier(TMyNetPcInfo& registry, TMyChildXmlChange* xml, NetPcAreaHooks& hooks,
                        RegistryOutbox& outbox, std::function<DateTime()> now = NowUtc);

  // Reports embedded as content texts. False when the report was dropped.
  bool ApplyOnlineTime(const std::string& subject_pc_id, std::string_view content);
  bool ApplyBase(const std::string& subject_pc_id, std::string_view content);
  bool ApplySpace(const std::string& subject_pc_id, std::string_view content);
  bool ApplyConfig(const std::string& subject_pc_id, std::string_view content);
  bool ApplyBackupPaths(const std::string& subject_pc_id, std::string_view content);

  // Reports already decoded (the heartbeat sends them as messages of their own).
  bool ApplyOnlineTime(const std::string& subject_pc_id, const TPcCloudOnlineTimeMsg& report);
  bool ApplyBase(const std::string& subject_pc_id, const TPcCloudBaseMsg& report);
  bool ApplySpace(const std::string& subject_pc_id, const TPcCloudSpaceMsg& report);
  bool ApplyConfig(const std::string& subject_pc_id, const TPcCloudConfigMsg& report);
  bool ApplyBackupPaths(const std::string& subject_pc_id, const TRefreshCloudBackupPathMsg& report);

  // The report's online time, no later than now: a wrong or lying clock must not
  // make a record look newer than every later report.
  DateTime ClampedOnlineTime(const TPcCloudOnlineTimeMsg& report) const;

  DateTime Now() const { return now_(); }

 private:
  void PostXml(ChangePtr command);

  TMyNetPcInfo& registry_;
  TMyChildXmlChange* xml_;
  NetPcAreaHooks& hooks_;
  RegistryOutbox& outbox_;
  std::function<DateTime()> now_;
};

}  // namespace hw
