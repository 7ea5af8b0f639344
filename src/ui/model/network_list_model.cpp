/*
 * Holds the network list rows in a vector searched linearly by computer ID. AddPc adds or renames
 * rows, and AddTransfer creates a row on demand for an unlisted computer. HideIdleCounts is polled
 * with the current time and blanks counts that have stood at 0 for more than kCountHideDelay.
 */
#include "ui/model/network_list_model.h"

#include <algorithm>

#include "ui/model/network_view_texts.h"

namespace hw {

// An icon value outside the three enumerators falls through the switch and yields an empty string.
std::string getNetworkPcIconStr(NetworkPcIcon icon) {
  switch (icon) {
    case NetworkPcIcon::Offline:
      return "Offline";
    case NetworkPcIcon::Online:
      return "Online";
    case NetworkPcIcon::Master:
      return "Master";
  }
  return {};
}

TNetworkLvRow* TNetworkListModel::FindRow(const std::string& pc_id) {
  const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const TNetworkLvRow& r) { return r.PcID == pc_id; });
  return row == rows_.end() ? nullptr : &*row;
}

const TNetworkLvRow* TNetworkListModel::Find(const std::string& pc_id) const {
  const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const TNetworkLvRow& r) { return r.PcID == pc_id; });
  return row == rows_.end() ? nullptr : &*row;
}

void TNetworkListModel::AddPc(const std::string& pc_id, const std::string& pc_name) {
  // The name is computed once so that the rename path and the new-row path show the same text.
  const std::string show_name = NetworkViewText::getShowName(pc_name, pc_id, my_pc_id_);
  // A computer that is already listed keeps its icon and counts; only its shown name changes.
  if (TNetworkLvRow* row = FindRow(pc_id)) {
    row->ShowName = show_name;
    return;
  }
  TNetworkLvRow row;
  row.PcID = pc_id;
  row.ShowName = show_name;
  rows_.push_back(std::move(row));
}

void TNetworkListModel::SetIcon(const std::string& pc_id, NetworkPcIcon icon) {
  if (TNetworkLvRow* row = FindRow(pc_id)) row->Icon = icon;
}

void TNetworkListModel::ServerOffline() {
  std::erase_if(rows_, [this](const TNetworkLvRow& row) {
    const bool counting = row.UpCount.IsShown || row.DownCount.IsShown;
    return row.PcID != my_pc_id_ && !counting;
  });
  for (TNetworkLvRow& row : rows_) row.Icon = NetworkPcIcon::Offline;
}

void TNetworkListModel::AddTransfer(const std::string& pc_id, TransferSide side, int delta, Clock::time_point now) {
  TNetworkLvRow* row = FindRow(pc_id);
  if (row == nullptr) {
    // A transfer outlived the cycle that met the computer: show it under its ID.
    AddPc(pc_id, pc_id);
    row = FindRow(pc_id);
  }
  TTransferCountCell& cell = side == TransferSide::Up ? row->UpCount : row->DownCount;
  // The count is clamped at 0. An end with no begin, such as -1 on a count of 0, leaves 0 and
  // restarts the hide delay below.
  cell.Count = std::max(0, cell.Count + delta);
  cell.IsShown = true;
  if (cell.Count == 0) cell.ZeroSince = now;
}

bool TNetworkListModel::HideIdleCounts(Clock::time_point now) {
  bool waiting = false;
  for (TNetworkLvRow& row : rows_) {
    for (TTransferCountCell* cell : {&row.UpCount, &row.DownCount}) {
      if (!cell->IsShown || cell->Count != 0) continue;
      // The comparison is strictly more than the delay. A 0 set at t is still shown when polled at
      // exactly t + 1 s, and that poll returns true.
      if (now - cell->ZeroSince > kCountHideDelay) {
        cell->IsShown = false;
      } else {
        waiting = true;
      }
    }
  }
  return waiting;
}

}  // namespace hw
