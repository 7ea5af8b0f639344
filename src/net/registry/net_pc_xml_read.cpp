/*
 * Rebuilds the registry model from the loaded state file. For each stored computer it posts, in
 * this order, the add, socket, online-time, space, config and priority changes. Each backup path
 * follows, with its copy owners, and after all computers comes a completion marker. The helpers
 * read child text and turn missing or unparsable numbers into 0 and flags into false.
 */
#include "net/registry/net_pc_xml_read.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/util/number_text.h"
#include "core/xml_store/xml_nodes.h"
#include "core/xml_store/xml_util.h"
#include "net/registry/backup_priority_util.h"
#include "net/registry/net_pc_change_infos.h"
#include "net/registry/net_pc_xml_names.h"

namespace hw {

namespace {

std::string Value(pugi::xml_node node, const char* name) { return MyXmlUtil::GetChildValue(node, name); }

// A missing or unparsable value reads as 0.
std::int64_t Int64Value(pugi::xml_node node, const char* name) {
  return ParseInt(Value(node, name)).value_or(0);
}

// Out-of-range values clamp instead of wrapping; "3000000000" reads as 2147483647.
int IntValue(pugi::xml_node node, const char* name) {
  const std::int64_t value = Int64Value(node, name);
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// "-1" is how flags are written; any other non-zero number or "True" reads as set too.
bool BoolValue(pugi::xml_node node, const char* name) {
  // "-1" or "5" read as set; "false", "abc" or empty parse to 0 and read as clear.
  const std::string text = Value(node, name);
  if (text == "True" || text == "true") return true;
  return ParseInt(text).value_or(0) != 0;
}

TNetPcBackupPathInfo ReadBackupPath(pugi::xml_node node) {
  TNetPcBackupPathInfo item;
  item.FullPath = Value(node, NetPcXmlName::FullPath);
  item.PathType = Value(node, NetPcXmlName::PathType);
  item.IsEncrypt = BoolValue(node, NetPcXmlName::IsEncrypt);
  item.PasswordMD5 = Value(node, NetPcXmlName::PasswordMD5);
  item.PasswordHint = Value(node, NetPcXmlName::PasswordHint);
  item.FolderSpace = Int64Value(node, NetPcXmlName::FolderSpace);
  item.FileCount = IntValue(node, NetPcXmlName::FileCount);
  item.CopyCount = IntValue(node, NetPcXmlName::PathCopyCount);
  return item;
}

}  // namespace

void TNetPcXmlRead::Update() {
  for (pugi::xml_node pc_node : MyXmlNodes.NetPcHash.children()) {
    const std::string pc_id = Value(pc_node, NetPcXmlName::PcID);
    // Items with no "pi" text are skipped entirely, including their paths.
    if (pc_id.empty()) continue;

    registry_.AddChange(std::make_unique<TNetPcAddInfo>(pc_id, Value(pc_node, NetPcXmlName::PcName)));
    registry_.AddChange(std::make_unique<TNetPcSocketInfo>(pc_id, Value(pc_node, NetPcXmlName::Ip),
                                                           Value(pc_node, NetPcXmlName::Port)));
    const auto day_count = ParseNumber(Value(pc_node, NetPcXmlName::LastOnlineTime));
    registry_.AddChange(
        std::make_unique<TNetPcOnlineTimeInfo>(pc_id, day_count ? FromDayCount(*day_count) : now_()));
    registry_.AddChange(std::make_unique<TNetPcCloudSpaceInfo>(
        pc_id, Int64Value(pc_node, NetPcXmlName::UsedSpace), Int64Value(pc_node, NetPcXmlName::TotalSpace),
        Int64Value(pc_node, NetPcXmlName::BackupSpace)));
    registry_.AddChange(std::make_unique<TNetPcCloudConfigInfo>(
        pc_id, BoolValue(pc_node, NetPcXmlName::IsFileInvisible), Value(pc_node, NetPcXmlName::IvPasswordMD5),
        IntValue(pc_node, NetPcXmlName::CopyCount)));
    std::string priority = Value(pc_node, NetPcXmlName::BackupPriority);
    // An empty or missing priority falls back to the Normal word.
    if (priority.empty()) priority = BackupPriorityWord::Normal;
    registry_.AddChange(std::make_unique<TNetPcBackupPriorityInfo>(pc_id, std::move(priority)));

    for (pugi::xml_node path_node : pc_node.child(NetPcXmlName::BackupPathList).children()) {
      TNetPcBackupPathInfo item = ReadBackupPath(path_node);
      // The path is copied before item is moved into its change, because the owner changes below
      // still need it.
      const std::string full_path = item.FullPath;
      registry_.AddChange(std::make_unique<TNetPcBackupPathAddInfo>(pc_id, std::move(item)));
      for (pugi::xml_node owner_node : path_node.child(NetPcXmlName::CopyOwnerList).children()) {
        registry_.AddChange(std::make_unique<TNetPcBackupPathCopyOwnerAddInfo>(
            pc_id, full_path, Value(owner_node, NetPcXmlName::CopyOwner),
            Int64Value(owner_node, NetPcXmlName::OwnerSpace)));
      }
    }
  }
  // Posted once, after all computers, even when the list is empty or missing.
  registry_.AddChange(std::make_unique<TNetPcXmlReadCompleted>());
}

}  // namespace hw
