// The cloud status list: one node per known computer with its place, reach,
// state and spaces, in the order the view keeps (this computer first, a
// computer coming online right after it, one going offline at the end), the
// filter of the view and the space totals over the online computers. A plain
// value; the network view state guards it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/date_time.h"
#include "net/registry/net_pc_records.h"

namespace hw {

enum class CloudShowType { All, Online, MyBackup, OnlineAndMyBackup };

// The stored words "All", "Online", "MyBackup", "OnlineAndMyBackup".
std::string getCloudShowTypeStr(CloudShowType type);
std::optional<CloudShowType> ReadCloudShowType(std::string_view word);
// The menu captions "All Computers", "Online Computers", "My Backup Computers", "Online and My Backup".
std::string getCloudShowTypeCaption(CloudShowType type);

struct TCloudStatusNode {
  std::string PcID;
  std::string ShowName;
  std::string Location;  // "ip : port"
  std::string ReachStr;  // "Both Reach", "Reach", "BeReach", "UnReach"
  bool IsOnline = false;
  bool IsServer = false;
  std::int64_t UsedSpace = 0;
  std::int64_t TotalSpace = 0;
  std::int64_t BackupSpace = 0;
  DateTime LastOnlineTime = NoOnlineTime();
  bool HasMyBackup = false;  // it holds copies of this computer's files

  bool operator==(const TCloudStatusNode&) const = default;
};

struct TCloudSpaceTotals {
  std::int64_t TotalSpace = 0;
  std::int64_t UsedSpace = 0;
  std::int64_t AvailableSpace = 0;
  // This computer's offered space that no one uses yet: not for its own backups.
  std::int64_t MySharedNotUsed = 0;
  std::int64_t AvailableToMyBackups = 0;

  bool operator==(const TCloudSpaceTotals&) const = default;
};

// The value list: ("Total Cloud Space", size text), ("Used Cloud Space", ...),
// ("Available Cloud Space", ...), ("Cloud Space Available to My Backups", ...).
std::vector<std::pair<std::string, std::string>> getCloudTotalsRows(const TCloudSpaceTotals& totals);
// "Total Cloud Space: " and the total as a size text.
std::string getCloudChartTitle(const TCloudSpaceTotals& totals);
// The chart's slices: used, this computer's unused share, available to my backups.
std::vector<std::pair<std::string, std::int64_t>> getCloudChartSlices(const TCloudSpaceTotals& totals);

class TCloudStatusModel {
 public:
  explicit TCloudStatusModel(std::string my_pc_id = {}) : my_pc_id_(std::move(my_pc_id)) {}

  // Adds or updates the computer's node from a registry snapshot; a node
  // keeps its place, a new one goes to the end (this computer's to the front).
  // Whether it holds my copies is kept.
  void SetPc(const TNetPcSummary& pc);
  // As SetPc, then the node moves right after this computer's.
  void PcOnline(const TNetPcSummary& pc);
  // As SetPc, then the node moves to the end (this computer's stays first).
  void PcOffline(const TNetPcSummary& pc);
  // A new network cycle: every computer offline and none the master.
  void AllOffline();
  void SetServer(const std::string& pc_id);
  void SetHasMyBackup(const std::string& pc_id, bool has_my_backup);

  void SetShowType(CloudShowType type) { show_type_ = type; }
  CloudShowType getShowType() const { return show_type_; }

  const std::vector<TCloudStatusNode>& getNodes() const { return nodes_; }
  // The nodes the filter keeps, in order.
  std::vector<TCloudStatusNode> getVisibleNodes() const;
  TCloudSpaceTotals getTotals() const;

 private:
  std::vector<TCloudStatusNode>::iterator Upsert(const TNetPcSummary& pc);
  std::vector<TCloudStatusNode>::iterator FindNode(const std::string& pc_id);
  void MoveTo(std::vector<TCloudStatusNode>::iterator node, std::size_t position);

  std::string my_pc_id_;
  std::vector<TCloudStatusNode> nodes_;
  CloudShowType show_type_ = CloudShowType::Online;
};

}  // namespace hw
