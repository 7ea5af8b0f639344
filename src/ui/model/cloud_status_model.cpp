/*
 * Keeps the cloud status list and builds the view's texts from it. A four-row table ties each show
 * type to its stored word and its menu caption. Upsert and MoveTo keep the node order: this
 * computer first, computers coming online right after it, computers going offline at the end.
 * getVisibleNodes filters that order by the current show type, and getTotals sums space over the
 * online nodes only.
 */
#include "ui/model/cloud_status_model.h"

#include <algorithm>
#include <array>

#include "core/util/size_text.h"
#include "net/registry/net_pc_texts.h"
#include "ui/model/network_view_texts.h"

namespace hw {

namespace {

struct ShowTypeWords {
  CloudShowType type;
  const char* word;
  const char* caption;
};

// Both lookups go through this one table, so a type's stored word and its caption can't drift
// apart; ReadCloudShowType matches words exactly, case included.
constexpr std::array<ShowTypeWords, 4> kShowTypes{{
    {CloudShowType::All, "All", "All Computers"},
    {CloudShowType::Online, "Online", "Online Computers"},
    {CloudShowType::MyBackup, "MyBackup", "My Backup Computers"},
    {CloudShowType::OnlineAndMyBackup, "OnlineAndMyBackup", "Online and My Backup"},
}};

const ShowTypeWords& WordsOf(CloudShowType type) {
  // Each of the four enumerators has a row, so the search always finds one for a declared value.
  return *std::find_if(kShowTypes.begin(), kShowTypes.end(), [&](const ShowTypeWords& w) { return w.type == type; });
}

bool IsShown(const TCloudStatusNode& node, CloudShowType type) {
  switch (type) {
    case CloudShowType::All:
      return true;
    case CloudShowType::Online:
      return node.IsOnline;
    case CloudShowType::MyBackup:
      return node.HasMyBackup;
    case CloudShowType::OnlineAndMyBackup:
      return node.IsOnline || node.HasMyBackup;
  }
  // Reached only for a value outside the four enumerators, which is then shown.
  return true;
}

}  // namespace

std::string getCloudShowTypeStr(CloudShowType type) { return WordsOf(type).word; }

std::string getCloudShowTypeCaption(CloudShowType type) { return WordsOf(type).caption; }

std::optional<CloudShowType> ReadCloudShowType(std::string_view word) {
  for (const ShowTypeWords& w : kShowTypes) {
    if (word == w.word) return w.type;
  }
  // An unknown stored word gives no value, leaving the fallback to the caller.
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> getCloudTotalsRows(const TCloudSpaceTotals& totals) {
  return {{"Total Cloud Space", MySize::getFileSizeStr(totals.TotalSpace)},
          {"Used Cloud Space", MySize::getFileSizeStr(totals.UsedSpace)},
          {"Available Cloud Space", MySize::getFileSizeStr(totals.AvailableSpace)},
          {"Cloud Space Available to My Backups", MySize::getFileSizeStr(totals.AvailableToMyBackups)}};
}

std::string getCloudChartTitle(const TCloudSpaceTotals& totals) {
  return std::string("Total Cloud Space") + ": " + MySize::getFileSizeStr(totals.TotalSpace);
}

std::vector<std::pair<std::string, std::int64_t>> getCloudChartSlices(const TCloudSpaceTotals& totals) {
  // Without clamping, the three slices add up to the total: used + mine unused + (total - used -
  // mine unused).
  return {{"Used Cloud Space", totals.UsedSpace},
          {"My Shared Space (Not Used)", totals.MySharedNotUsed},
          {"Cloud Space Available to My Backups", totals.AvailableToMyBackups}};
}

std::vector<TCloudStatusNode>::iterator TCloudStatusModel::FindNode(const std::string& pc_id) {
  return std::find_if(nodes_.begin(), nodes_.end(), [&](const TCloudStatusNode& n) { return n.PcID == pc_id; });
}

// A new node gets only its id here; every other field except HasMyBackup is refreshed on each
// call, and HasMyBackup changes only through SetHasMyBackup.
std::vector<TCloudStatusNode>::iterator TCloudStatusModel::Upsert(const TNetPcSummary& pc) {
  auto node = FindNode(pc.PcID);
  if (node == nodes_.end()) {
    const bool mine = pc.PcID == my_pc_id_;
    node = nodes_.insert(mine ? nodes_.begin() : nodes_.end(), TCloudStatusNode{});
    node->PcID = pc.PcID;
  }
  node->ShowName = NetworkViewText::getShowName(pc.PcName, pc.PcID, my_pc_id_);
  node->Location = NetPcText::getLocationStr(pc.Ip, pc.Port);
  node->ReachStr = NetPcText::getReachStr(pc.IsReach, pc.IsBeReach);
  node->IsOnline = pc.IsOnline;
  node->IsServer = pc.IsServer;
  node->UsedSpace = pc.UsedSpace;
  node->TotalSpace = pc.TotalSpace;
  node->BackupSpace = pc.BackupSpace;
  node->LastOnlineTime = pc.LastOnlineTime;
  return node;
}

// The position counts after the erase and is clamped: from [me, A, B, C], moving C to 1 gives [me,
// C, A, B], and moving to 4 is clamped to 3, the end.
void TCloudStatusModel::MoveTo(std::vector<TCloudStatusNode>::iterator node, std::size_t position) {
  TCloudStatusNode moved = std::move(*node);
  nodes_.erase(node);
  nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(std::min(position, nodes_.size())), std::move(moved));
}

void TCloudStatusModel::SetPc(const TNetPcSummary& pc) {
  // A summary without an id is ignored, so no node lacks an identity.
  if (pc.PcID.empty()) return;
  Upsert(pc);
}

void TCloudStatusModel::PcOnline(const TNetPcSummary& pc) {
  if (pc.PcID.empty()) return;
  const auto node = Upsert(pc);
  if (pc.PcID == my_pc_id_) return;
  // If this computer's node isn't known yet, an online computer goes to the very front.
  const bool mine_first = !nodes_.empty() && nodes_.front().PcID == my_pc_id_;
  MoveTo(node, mine_first ? 1 : 0);
}

void TCloudStatusModel::PcOffline(const TNetPcSummary& pc) {
  if (pc.PcID.empty()) return;
  const auto node = Upsert(pc);
  if (pc.PcID == my_pc_id_) return;
  MoveTo(node, nodes_.size());
}

// Names, spaces and backup flags stay; only the online and master flags are cleared.
void TCloudStatusModel::AllOffline() {
  for (TCloudStatusNode& node : nodes_) {
    node.IsOnline = false;
    node.IsServer = false;
  }
}

void TCloudStatusModel::SetServer(const std::string& pc_id) {
  const auto node = FindNode(pc_id);
  // An unknown id is ignored; the flag is not kept for a node added later.
  if (node != nodes_.end()) node->IsServer = true;
}

void TCloudStatusModel::SetHasMyBackup(const std::string& pc_id, bool has_my_backup) {
  const auto node = FindNode(pc_id);
  if (node != nodes_.end()) node->HasMyBackup = has_my_backup;
}

std::vector<TCloudStatusNode> TCloudStatusModel::getVisibleNodes() const {
  std::vector<TCloudStatusNode> visible;
  std::copy_if(nodes_.begin(), nodes_.end(), std::back_inserter(visible),
               [this](const TCloudStatusNode& node) { return IsShown(node, show_type_); });
  return visible;
}

// With online me (total 100, used 30), online B (200, 50) and offline C, the total is 300, used
// 80, available 220, mine unused 70 and available to my backups 150.
TCloudSpaceTotals TCloudStatusModel::getTotals() const {
  TCloudSpaceTotals totals;
  for (const TCloudStatusNode& node : nodes_) {
    if (!node.IsOnline) continue;
    totals.TotalSpace += node.TotalSpace;
    totals.UsedSpace += node.UsedSpace;
    // Only counted while this computer's space is in the total, or the total would lose it twice.
    if (node.PcID == my_pc_id_) totals.MySharedNotUsed = std::max<std::int64_t>(0, node.TotalSpace - node.UsedSpace);
  }
  // Clamped at zero, so used space above the total shows as none available rather than a negative
  // size.
  totals.AvailableSpace = std::max<std::int64_t>(0, totals.TotalSpace - totals.UsedSpace);
  totals.AvailableToMyBackups = std::max<std::int64_t>(0, totals.AvailableSpace - totals.MySharedNotUsed);
  return totals;
}

}  // namespace hw
