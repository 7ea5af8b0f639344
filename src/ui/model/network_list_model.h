// The network list: one row per computer met in the current network cycle,
// with its state icon and the counts of transfers running to and from it. A
// count that fell to 0 shows "0" for a moment and is then blanked. A plain
// value; the network view state guards it.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace hw {

enum class NetworkPcIcon { Offline, Online, Master };

// "Offline", "Online" or "Master".
std::string getNetworkPcIconStr(NetworkPcIcon icon);

struct TTransferCountCell {
  int Count = 0;
  // Blank until a transfer ran; a "0" stays shown until it is hidden.
  bool IsShown = false;
  std::chrono::steady_clock::time_point ZeroSince{};

  std::string getText() const { return IsShown ? std::to_string(Count) : std::string(); }
};

struct TNetworkLvRow {
  std::string PcID;
  std::string ShowName;
  NetworkPcIcon Icon = NetworkPcIcon::Offline;
  TTransferCountCell UpCount;    // transfers to the computer
  TTransferCountCell DownCount;  // transfers from the computer
};

enum class TransferSide { Up, Down };

class TNetworkListModel {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kCountHideDelay{1};

  explicit TNetworkListModel(std::string my_pc_id = {}) : my_pc_id_(std::move(my_pc_id)) {}

  // Adds the computer (offline) when it is not listed; renames it otherwise.
  void AddPc(const std::string& pc_id, const std::string& pc_name);
  // Nothing for a computer that is not listed.
  void SetIcon(const std::string& pc_id, NetworkPcIcon icon);
  // A new network cycle: only this computer's row and rows with a count
  // running or still shown stay, all offline.
  void ServerOffline();

  // A transfer to or from the computer began (+1) or ended (-1).
  void AddTransfer(const std::string& pc_id, TransferSide side, int delta, Clock::time_point now);
  // Blanks the counts that have stood at 0 for more than kCountHideDelay.
  // True while some "0" still waits to be blanked.
  bool HideIdleCounts(Clock::time_point now);

  const std::vector<TNetworkLvRow>& getRows() const { return rows_; }
  const TNetworkLvRow* Find(const std::string& pc_id) const;

 private:
  TNetworkLvRow* FindRow(const std::string& pc_id);

  std::string my_pc_id_;
  std::vector<TNetworkLvRow> rows_;
};

}  // namespace hw
