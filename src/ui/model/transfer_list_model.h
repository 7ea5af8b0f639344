// The transfer list as the user sees it: eight fixed roots (waiting, loading,
// loaded and error, for each direction) with their rows, totals and "clear"
// button states. Rows are indexed by key so that adds and removes stay cheap
// with very long histories. Not thread-safe: TTransferListState guards it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/util/date_time.h"

namespace hw {

namespace TransferRootID {
inline constexpr std::string_view DownPend = "DownPend";
inline constexpr std::string_view UpPend = "UpPend";
inline constexpr std::string_view DownLoading = "DownLoading";
inline constexpr std::string_view UpLoading = "UpLoading";
inline constexpr std::string_view DownLoaded = "DownLoaded";
inline constexpr std::string_view UpLoaded = "UpLoaded";
inline constexpr std::string_view DownError = "DownError";
inline constexpr std::string_view UpError = "UpError";
}  // namespace TransferRootID

// The row types the list shows ("" for rows whose type is not known).
namespace TransferFileType {
inline constexpr std::string_view Backup = "Backup";
inline constexpr std::string_view Search = "Search";
inline constexpr std::string_view Restore = "Restore";
inline constexpr std::string_view Transfer = "Transfer";
inline constexpr std::string_view Share = "Share";
}  // namespace TransferFileType

namespace TransferStatusWord {
inline constexpr std::string_view Waiting = "Waiting";
inline constexpr std::string_view Offline = "Offline";
inline constexpr std::string_view Loading = "Loading";
}  // namespace TransferStatusWord

struct TTransferRootCaption {
  std::string_view RootID;
  std::string_view Caption;
};
// The roots in their fixed order with their captions.
const std::vector<TTransferRootCaption>& TransferRootCaptions();

// "PcID|path": the key of a row.
std::string TransferRowKey(std::string_view pc_id, std::string_view file_path);

struct TTransferRow {
  std::string Key;
  std::string FileName;    // last path element
  std::string Location;    // peer name
  std::string LocationID;  // PcID
  std::string FilePath;
  std::int64_t FileSize = 0;
  std::int64_t Percentage = 0;
  std::string FileType;
  std::string Status;
  DateTime TimeAdded{};
  bool IsMD5 = false;
  std::int64_t Speed = 0;          // bytes per second (loading and loaded rows)
  std::int64_t RemainSeconds = 0;  // loading rows
  std::int64_t UsedSeconds = 0;    // loaded rows
};

// A copy of one root for readers on other threads.
struct TTransferRootView {
  std::string RootID;
  std::string Caption;
  std::int64_t TotalSize = 0;
  std::size_t Count = 0;
  bool HasClear = false;      // the root has a "clear" button
  bool ClearEnabled = false;
  std::vector<TTransferRow> Rows;
};

class TTransferListModel {
 public:
  TTransferListModel() = default;
  TTransferListModel(const TTransferListModel&) = delete;
  TTransferListModel& operator=(const TTransferListModel&) = delete;

  // A root added twice keeps its first caption.
  void AddRoot(std::string_view root_id, std::string_view caption);
  // Under an error root an existing row of the key is moved to the end and
  // overwritten; elsewhere the row is always added. False for an unknown root.
  bool AddRow(std::string_view root_id, TTransferRow row);
  // Removes the oldest row of the key. False when there is none.
  bool RemoveRow(std::string_view root_id, const std::string& key);
  bool UpdateLoading(std::string_view root_id, const std::string& key, std::int64_t percentage,
                     std::int64_t speed, std::int64_t remain_seconds);
  bool UpdateLoaded(std::string_view root_id, const std::string& key, std::int64_t used_seconds,
                    std::int64_t speed);
  // Removes the rows of `file_type` and (unless `pc_id` is empty) of that
  // computer; returns how many went.
  std::size_t RemovePcRows(std::string_view root_id, std::string_view pc_id, std::string_view file_type);
  // Rows of `pc_id` whose status is `from` get `to`; returns how many.
  std::size_t SetPcStatus(std::string_view root_id, std::string_view pc_id, std::string_view from,
                          std::string_view to);
  // The "clear" button: every row goes and the button is disabled.
  void ClearRoot(std::string_view root_id);

  const TTransferRow* FindRow(std::string_view root_id, const std::string& key) const;
  std::vector<TTransferRootView> Snapshot(bool with_rows) const;
  std::size_t RootCount() const { return roots_.size(); }

 private:
  using Rows = std::list<TTransferRow>;
  struct Root {
    std::string RootID;
    std::string Caption;
    std::int64_t TotalSize = 0;
    bool HasClear = false;
    bool ClearEnabled = false;
    bool IsError = false;
    Rows RowList;
    // Every row of a key, oldest first.
    std::unordered_map<std::string, std::vector<Rows::iterator>> Index;
  };

  Root* Find(std::string_view root_id);
  const Root* Find(std::string_view root_id) const;
  static void Erase(Root& root, Rows::iterator row);
  static void AfterCountChange(Root& root);

  std::vector<Root> roots_;
};

// The model with its lock: face commands change it, the shell and the control
// interface read it from their own threads. Thread-safe.
class TTransferListState {
 public:
  template <class Change>
  auto update(Change&& change) {
    std::lock_guard lock(mutex_);
    return std::forward<Change>(change)(model_);
  }
  template <class Read>
  auto read(Read&& reader) const {
    std::lock_guard lock(mutex_);
    return std::forward<Read>(reader)(static_cast<const TTransferListModel&>(model_));
  }
  std::vector<TTransferRootView> Snapshot(bool with_rows = true) const {
    return read([with_rows](const TTransferListModel& model) { return model.Snapshot(with_rows); });
  }

 private:
  mutable std::mutex mutex_;
  TTransferListModel model_;
};

}  // namespace hw
