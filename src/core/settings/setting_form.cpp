/*
 * Holds the form's two pieces of logic: which LAN address the form selects, and bringing every
 * checked field into a usable range.
 */
#include "core/settings/setting_form.h"

#include <algorithm>

#include "core/util/net_identity.h"

namespace hw {

std::string TSettingForm::SelectedIp() const {
  // A typed address wins. Otherwise cbbIP indexes the list, falling back to the first entry, so
  // with three items and cbbIP 7 the result is the first item.
  if (!edtLanIp.empty()) return edtLanIp;
  if (cbbIPItems.empty()) return {};
  if (cbbIP < 0 || static_cast<std::size_t>(cbbIP) >= cbbIPItems.size()) return cbbIPItems.front();
  return cbbIPItems[static_cast<std::size_t>(cbbIP)];
}

void ClampSettingForm(TSettingForm& form) {
  if (form.cbbIP < 0 || static_cast<std::size_t>(form.cbbIP) >= form.cbbIPItems.size()) form.cbbIP = 0;
  // An unparsable typed address is dropped, which hands the choice back to cbbIP.
  if (!form.edtLanIp.empty() && !MyParseHost::IsIpStr(form.edtLanIp)) form.edtLanIp.clear();
  if (!MyParseHost::IsIpStr(form.edtListenIp)) form.edtListenIp = "0.0.0.0";
  if (!MyParseHost::IsPortStr(form.edtUdpPort)) form.edtUdpPort = "6542";
  if (!MyParseHost::IsIpStr(form.edtBroadcastIp)) form.edtBroadcastIp = "255.255.255.255";
  form.trbDownSpeed = std::clamp(form.trbDownSpeed, 0, 2);
  form.trbUpSpeed = std::clamp(form.trbUpSpeed, 0, 2);
  form.seUploadThread = std::clamp(form.seUploadThread, 1, 10);
  form.seDownloadThread = std::clamp(form.seDownloadThread, 1, 10);
  form.seCopyCount = std::clamp(form.seCopyCount, 1, 100);
  form.seLostConnDay = std::clamp(form.seLostConnDay, 0, 365);
  // Example: an hour of 30 becomes 23 and a negative minute becomes 0.
  form.seLostConnHour = std::clamp(form.seLostConnHour, 0, 23);
  form.seLostConnMin = std::clamp(form.seLostConnMin, 0, 59);
  form.seSyncTime = std::clamp(form.seSyncTime, 1, 99999);
  // The explicit int64_t argument gives the literal 0 and the limit one type, so std::clamp can
  // deduce its parameters.
  form.edtMinSpace = std::clamp<std::int64_t>(form.edtMinSpace, 0, kMaxSpaceMegabytes);
  form.edtMaxSpace = std::clamp<std::int64_t>(form.edtMaxSpace, 0, kMaxSpaceMegabytes);
}

}  // namespace hw
