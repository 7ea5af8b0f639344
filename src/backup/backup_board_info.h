// The status board of the backup page (MyBackupBoardInfo): which item is
// loading, refreshing or being analyzed and how many files it has seen, what
// the cloud store is loading, and whether computers are too few. A data queue
// with one handler thread; a show thread rebuilds the text at most every
// 100 ms after a change and posts it to the face. Thread-safe.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/change_queue/data_change.h"

namespace hw {

struct TBackupItemStatusInfo {
  std::string StatusType;  // "Loading", "Refreshing", "Analyzing"
  std::string FullPath;
  std::int64_t FileCount = 0;
};

// The board text from its parts, entries in table order.
std::string BuildBackupBoardText(bool is_not_enough_pc, const std::vector<TBackupItemStatusInfo>& backup_items,
                                 const std::vector<TBackupItemStatusInfo>& cloud_items);

class TMyBackupBoardInfo : public TMyDataChange {
 public:
  explicit TMyBackupBoardInfo(bool start_show_thread = true);
  ~TMyBackupBoardInfo() override;

  void AddChange(ChangePtr command) override;

  // Under the data lock; one entry per status type.
  std::map<std::string, TBackupItemStatusInfo> BackupItemStatusHash;
  std::map<std::string, TBackupItemStatusInfo> CloudItemStatusHash;
  bool IsNotEnoughPc = false;

  // Marks the board changed and wakes the show thread.
  void ShowBackupBoard();
  // Ends the show thread (shutdown).
  void StopBackupBoardShow();
  // The text as it stands (takes the data lock).
  std::string BoardText() const;

 private:
  void ShowLoop();

  std::mutex show_mutex_;
  std::condition_variable show_wake_;
  bool IsChange = false;
  bool show_stopped_ = false;
  std::thread show_thread_;
};

inline TMyBackupBoardInfo* MyBackupBoardInfo = nullptr;

// Base of the board's commands: each changes the board, then shows it.
class TBackupBoardChangeInfo : public TChangeInfo {
 public:
  void Update() final;

 protected:
  virtual void Change(TMyBackupBoardInfo& board) = 0;

 private:
  friend class TMyBackupBoardInfo;
  TMyBackupBoardInfo* board_ = nullptr;
};

class TBackupItemStatusAddInfo : public TBackupBoardChangeInfo {
 public:
  TBackupItemStatusAddInfo(std::string status_type, std::string full_path)
      : StatusType(std::move(status_type)), FullPath(std::move(full_path)) {}
  std::string StatusType;
  std::string FullPath;

 protected:
  void Change(TMyBackupBoardInfo& board) override;
};

class TBackupItemStatusFileCountInfo : public TBackupBoardChangeInfo {
 public:
  TBackupItemStatusFileCountInfo(std::string status_type, std::int64_t file_count)
      : StatusType(std::move(status_type)), FileCount(file_count) {}
  std::string StatusType;
  std::int64_t FileCount;

 protected:
  void Change(TMyBackupBoardInfo& board) override;
};

class TBackupItemStatusRemoveInfo : public TBackupBoardChangeInfo {
 public:
  explicit TBackupItemStatusRemoveInfo(std::string status_type) : StatusType(std::move(status_type)) {}
  std::string StatusType;

 protected:
  void Change(TMyBackupBoardInfo& board) override;
};

class TCloudItemStatusAddInfo : public TBackupBoardChangeInfo {
 public:
  explicit TCloudItemStatusAddInfo(std::string status_type) : StatusType(std::move(status_type)) {}
  std::string StatusType;

 protected:
  void Change(TMyBackupBoardInfo& board) override;
};

class TCloudItemStatusFileCountInfo : public TBackupBoardChangeInfo {
 public:
  TCloudItemStatusFileCountInfo(std::string status_type, std::int64_t file_count)
      : StatusType(std::move(status_type)), FileCount(file_count) {}
  std::string StatusType;
  std::int64_t FileCount;

 protected:
  void Change(TMyBackupBoardInfo& board) override;
};

class TCloudItemStatusRemoveInfo : public TBackupBoardChangeInfo {
 public:
  explicit TCloudItemStatusRemoveInfo(std::string status_type) : StatusType(std::move(status_type)) {}
  std::string StatusType;

 protected:
  void Change(TMyBackupBoardInfo& board) override;
};

class THoardwellNotEnoughInfo : public TBackupBoardChangeInfo {
 public:
  explicit THoardwellNotEnoughInfo(bool is_not_enough) : IsNotEnough(is_not_enough) {}
  bool IsNotEnough;

 protected:
  void Change(TMyBackupBoardInfo& board) override { board.IsNotEnoughPc = IsNotEnough; }
};

}  // namespace hw
