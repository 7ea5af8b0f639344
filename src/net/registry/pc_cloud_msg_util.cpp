/*
 * Builds the text reports this computer sends about itself (online time, addresses, space,
 * configuration and backup items) and the refresh reports about stored computers. Each getter
 * fills one message object from PcInfo, the settings records, the registry or a
 * PcCloudReportSource, and FillOnlineMsg serialises the five of them into one online message.
 * Backup-item lists are joined in one pass, with separators taken from MsgUtil's own appenders.
 * The change checks compare a freshly built report with the registry's stored record for the same
 * PcID.
 */
#include "net/registry/pc_cloud_msg_util.h"

#include <limits>
#include <stdexcept>
#include <string_view>

#include "core/settings/settings_singletons.h"
#include "core/util/encrypt.h"
#include "net/identity/pc_info.h"
#include "net/msg/msg_util.h"

namespace hw::PcCloudMsgUtil {

namespace {

// MsgUtil's appenders copy the whole list per item, which grows quadratic for
// thousands of items; long lists are joined once, with MsgUtil's own separators.
std::string SeparatorOf(std::string (*add)(std::string_view, std::string_view)) {
  // Appends "b" to "a" with the given appender and strips the first and last character, leaving
  // only what the appender puts between two items. For example, "a<Split>b" yields "<Split>". This
  // relies on the appender adding nothing before the first item or after the last.
  const std::string two = add("a", "b");
  return two.substr(1, two.size() - 2);
}

std::string JoinList(const std::vector<std::string>& items, const std::string& separator) {
  std::string list;
  for (const std::string& item : items) {
    // Empty items are skipped, so no doubled separator appears. An empty or all-empty input yields
    // an empty string.
    if (item.empty()) continue;
    if (!list.empty()) list += separator;
    list += item;
  }
  return list;
}

TPcInfo& OwnPc() {
  // Throws instead of dereferencing null when PcInfo has not been created yet. Every report about
  // this computer reads its PcID through here.
  if (PcInfo == nullptr) throw std::logic_error("this computer's identity used before it was created");
  return *PcInfo;
}

// Serialises one backup item as a path-add message. With copy owners, each owner becomes its own
// owner-add message, and the owners are joined with the level-two separator inside the entry's
// field.
std::string EntryStr(const std::string& pc_id, const TNetPcBackupPathInfo& item, bool with_copy_owners) {
  TCloudBackupPathAddMsg entry;
  entry.iPcID = pc_id;
  entry.iFullPath = item.FullPath;
  entry.iPathType = item.PathType;
  entry.iIsEncrypt = item.IsEncrypt;
  entry.iPasswordMD5 = item.PasswordMD5;
  entry.iPasswordHint = item.PasswordHint;
  entry.iFolderSpace = item.FolderSpace;
  entry.iFileCount = item.FileCount;
  entry.iCopyCount = item.CopyCount;
  if (with_copy_owners) {
    // The function-local static is computed once, on first use, and its initialisation is
    // thread-safe under the language rules.
    static const std::string separator = SeparatorOf(&MsgUtil::AddLevelTwoMsg);
    std::vector<std::string> owners;
    for (const auto& [owner_id, owner] : item.NetPcBackupPathCopyOwnerHash) {
      TCloudBackupPathOwnerAddMsg owner_entry;
      // Each owner entry repeats the item's PcID and path. The applier drops owners whose PcID or
      // path differ from the enclosing entry.
      owner_entry.iPcID = pc_id;
      owner_entry.iFullPath = item.FullPath;
      owner_entry.iCopyOwner = owner.CopyOwner;
      owner_entry.iOwnerSpace = owner.OwnerSpace;
      owners.push_back(owner_entry.getMsgStr());
    }
    entry.iCopyOwnerAddMsgListMsg = JoinList(owners, separator);
  }
  return entry.getMsgStr();
}

}  // namespace

std::unique_ptr<TPcCloudOnlineTimeMsg> getOnlineTimeMsg(DateTime now) {
  auto msg = std::make_unique<TPcCloudOnlineTimeMsg>();
  msg->iPcID = OwnPc().PcID();
  msg->SetLastOnlineTime(now);
  return msg;
}

std::unique_ptr<TPcCloudBaseMsg> getBaseMsg() {
  // One snapshot of PcInfo's values, so all six fields come from the same state.
  const TPcInfoValues own = OwnPc().get();
  auto msg = std::make_unique<TPcCloudBaseMsg>();
  msg->iPcID = own.PcID;
  msg->iPcName = own.PcName;
  msg->iLanIp = own.LanIp;
  msg->iLanPort = own.LanPort;
  msg->iInternetIp = own.InternetIp;
  msg->iInternetPort = own.InternetPort;
  return msg;
}

std::unique_ptr<TPcCloudSpaceMsg> getSpaceMsg(const TMyNetPcInfo& registry, const PcCloudReportSource& source) {
  std::int64_t used = 0;
  // Sums the two figures with overflow checking. On overflow the used space is pinned at the
  // largest int64 rather than wrapping to a negative number.
  if (__builtin_add_overflow(source.CloudUsedSpace(), registry.ReadBackupPendingSpace(), &used)) {
    used = std::numeric_limits<std::int64_t>::max();
  }
  auto msg = std::make_unique<TPcCloudSpaceMsg>();
  msg->iPcID = OwnPc().PcID();
  msg->iUsedSpace = used;
  // The total is derived from the clamped used figure, so both fields agree.
  msg->iTotalSpace = RequireSetting(ShareSettingInfo).getTotalSpace(used);
  msg->iBackupSpace = source.BackupCopySpace();
  return msg;
}

std::unique_ptr<TPcCloudConfigMsg> getConfigMsg() {
  const TFileVisibleSettingValues visible = RequireSetting(FileVisibleSettingInfo).get();
  auto msg = std::make_unique<TPcCloudConfigMsg>();
  msg->iPcID = OwnPc().PcID();
  msg->iIsFileInvisible = visible.IsFileInvisible;
  // Only the MD5 string of the restore password leaves this computer.
  msg->iIvPasswordMD5 = MyEncrypt::EncodeMD5String(visible.RestorePassword);
  msg->iCopyCount = RequireSetting(BackupFileSafeSettingInfo).get().CopyCount;
  return msg;
}

std::unique_ptr<TRefreshCloudBackupPathMsg> getBackupPathMsg(const PcCloudReportSource& source) {
  auto msg = std::make_unique<TRefreshCloudBackupPathMsg>();
  msg->iPcID = OwnPc().PcID();
  // This computer's own items go out with their copy owners.
  msg->iBackupPathAddMsgList = getBackupPathListStr(msg->iPcID, source.BackupPaths(), true);
  return msg;
}

void FillOnlineMsg(TPcOnlineMsgBase& msg, const TMyNetPcInfo& registry, const PcCloudReportSource& source,
                   DateTime now) {
  msg.iPcID = OwnPc().PcID();
  // The parts are built in this order. If PcInfo or a setting is missing, a later getter throws,
  // and the fields already assigned stay filled.
  msg.iPcCloudOnlineMsgStr = getOnlineTimeMsg(now)->getMsgStr();
  msg.iPcCloudBaseMsgStr = getBaseMsg()->getMsgStr();
  msg.iPcCloudSpaceMsgStr = getSpaceMsg(registry, source)->getMsgStr();
  msg.iPcCloudConfigMsgStr = getConfigMsg()->getMsgStr();
  msg.iPcCloudBackupPathMsgStr = getBackupPathMsg(source)->getMsgStr();
}

bool IsSpaceChanged(const TMyNetPcInfo& registry, const TPcCloudSpaceMsg& report) {
  // The record is read without backup paths, since only its scalar fields are compared.
  const auto own = registry.ReadOnePc(report.iPcID, NetPcDepth::WithoutBackupPaths);
  if (!own) return false;
  return own->UsedSpace != report.iUsedSpace || own->TotalSpace != report.iTotalSpace ||
         own->BackupSpace != report.iBackupSpace;
}

// The copy count is compared too: peers would otherwise keep an old default
// until this computer joins again.
bool IsConfigChanged(const TMyNetPcInfo& registry, const TPcCloudConfigMsg& report) {
  const auto own = registry.ReadOnePc(report.iPcID, NetPcDepth::WithoutBackupPaths);
  if (!own) return false;
  return own->IsFileVisible != report.iIsFileInvisible || own->IvPasswordMD5 != report.iIvPasswordMD5 ||
         own->CopyCount != report.iCopyCount;
}

std::string getBackupPathListStr(const std::string& pc_id, const std::vector<TNetPcBackupPathInfo>& items,
                                 bool with_copy_owners) {
  // Top-level separator between entries; owners inside an entry use the level-two one.
  static const std::string separator = SeparatorOf(&MsgUtil::AddMsg);
  std::vector<std::string> entries;
  entries.reserve(items.size());
  for (const TNetPcBackupPathInfo& item : items) entries.push_back(EntryStr(pc_id, item, with_copy_owners));
  return JoinList(entries, separator);
}

void FillRefreshCloudPcMsg(const TNetPcInfo& pc, TRefreshCloudPcBaseMsg& msg) {
  msg.iCloudPcID = pc.PcID;
  // Every embedded report comes from the stored record, not live settings, so peers receive what
  // the registry last learned about that computer.
  msg.iCloudPcName = pc.PcName;

  TPcCloudOnlineTimeMsg online;
  online.iPcID = pc.PcID;
  online.SetLastOnlineTime(pc.LastOnlineTime);
  msg.iPcCloudOnlineTimeMsgStr = online.getMsgStr();

  TPcCloudSpaceMsg space;
  space.iPcID = pc.PcID;
  space.iUsedSpace = pc.UsedSpace;
  space.iTotalSpace = pc.TotalSpace;
  space.iBackupSpace = pc.BackupSpace;
  msg.iPcClousSpaceMsgStr = space.getMsgStr();

  TPcCloudConfigMsg config;
  config.iPcID = pc.PcID;
  config.iIsFileInvisible = pc.IsFileVisible;
  config.iIvPasswordMD5 = pc.IvPasswordMD5;
  config.iCopyCount = pc.CopyCount;
  msg.iPcCloudConfigMsgStr = config.getMsgStr();

  TRefreshCloudBackupPathMsg paths;
  paths.iPcID = pc.PcID;
  std::vector<TNetPcBackupPathInfo> items;
  // Items are copied out of the hash in its iteration order. Copy owners are left out, as the
  // false below requests.
  items.reserve(pc.NetPcBackupPathHash.size());
  for (const auto& [full_path, item] : pc.NetPcBackupPathHash) items.push_back(item);
  paths.iBackupPathAddMsgList = getBackupPathListStr(pc.PcID, items, false);
  msg.iPcCloudBackupPathMsgStr = paths.getMsgStr();
}

}  // namespace hw::PcCloudMsgUtil
