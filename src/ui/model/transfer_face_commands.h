// The transfer list's face front (MyJobFace) and its commands. Commands run on
// the face thread against the front's list; the front's pending-delete set has
// its own lock because transfer and handler threads post removes. The front
// is thread-safe; a command belongs to one queue at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>

#include "core/change_queue/change_info.h"
#include "core/util/date_time.h"
#include "ui/model/transfer_list_model.h"

namespace hw {

class TMyJobFace;

// Base of the transfer list's commands; TMyJobFace::AddChange binds each to itself.
class TJobFaceChangeInfo : public TChangeInfo {
 public:
  void Update() final;
  virtual void UpdateFace(TMyJobFace& face) = 0;

 private:
  friend class TMyJobFace;
  TMyJobFace* face_ = nullptr;
};

class TMyJobFace {
 public:
  using Poster = std::function<void(ChangePtr)>;
  using RunCheck = std::function<bool()>;

  // Commands go to the face queue (MyFaceChange) unless `post` is given; they
  // are dropped while there is none. `list` must outlive every command.
  explicit TMyJobFace(TTransferListState& list, Poster post = {}, RunCheck is_run = {});

  void AddChange(std::unique_ptr<TJobFaceChangeInfo> command);

  TTransferListState& List() { return list_; }
  // False once the face queue stopped: long walks end early.
  bool IsFaceRun() const;

  // "RootID|key" entries of rows removed before their add ran.
  void AddDeletePend(const std::string& root_key);
  // True (and the entry gone) when the add of `root_key` must be dropped.
  bool TakeDeletePend(const std::string& root_key);
  std::size_t DeletePendCount() const;

 private:
  TTransferListState& list_;
  Poster post_;
  RunCheck is_run_;
  mutable std::mutex Lock;
  std::unordered_set<std::string> DeletePendHash;
};

inline TMyJobFace* MyJobFace = nullptr;

// One row as posters describe it.
struct TTransferRowInfo {
  std::string RootID;
  std::string PcID;
  std::string FilePath;
  std::string PcName;
  std::int64_t FileSize = 0;
  std::int64_t Position = 0;
  std::string FileType;
  std::string FileStatus;
  bool IsMD5 = false;
};

class TVirTransferRootAddInfo : public TJobFaceChangeInfo {
 public:
  TVirTransferRootAddInfo(std::string root_id, std::string root_name)
      : RootID(std::move(root_id)), RootName(std::move(root_name)) {}
  void UpdateFace(TMyJobFace& face) override;

 private:
  std::string RootID;
  std::string RootName;
};

class TVirTransferChildAddInfo : public TJobFaceChangeInfo {
 public:
  explicit TVirTransferChildAddInfo(TTransferRowInfo row, DateTime added = NowUtc())
      : Row(std::move(row)), Added(added) {}
  void UpdateFace(TMyJobFace& face) override;

 private:
  TTransferRowInfo Row;
  DateTime Added;
};

// Removes a row. With `remember_missing` a row not there yet is remembered so
// that its add is dropped when it comes; callers that only tidy up (a row
// that may well not exist) pass false, or a later real add would be lost.
class TVirTransferChildRemoveInfo : public TJobFaceChangeInfo {
 public:
  TVirTransferChildRemoveInfo(std::string root_id, std::string key, bool remember_missing = true)
      : RootID(std::move(root_id)), Key(std::move(key)), RememberMissing(remember_missing) {}
  void UpdateFace(TMyJobFace& face) override;

 private:
  std::string RootID;
  std::string Key;
  bool RememberMissing;
};

class TVirTransferChildLoadingInfo : public TJobFaceChangeInfo {
 public:
  TVirTransferChildLoadingInfo(std::string root_id, std::string key, std::int64_t percentage, std::int64_t speed,
                               std::int64_t remain_seconds)
      : RootID(std::move(root_id)), Key(std::move(key)), Percentage(percentage), Speed(speed),
        RemainSeconds(remain_seconds) {}
  void UpdateFace(TMyJobFace& face) override;

 private:
  std::string RootID;
  std::string Key;
  std::int64_t Percentage;
  std::int64_t Speed;
  std::int64_t RemainSeconds;
};

class TVirTransferChildLoadedInfo : public TJobFaceChangeInfo {
 public:
  TVirTransferChildLoadedInfo(std::string root_id, std::string key, std::int64_t used_seconds, std::int64_t speed)
      : RootID(std::move(root_id)), Key(std::move(key)), UsedSeconds(used_seconds), Speed(speed) {}
  void UpdateFace(TMyJobFace& face) override;

 private:
  std::string RootID;
  std::string Key;
  std::int64_t UsedSeconds;
  std::int64_t Speed;
};

// Removes the root's rows of `FileType` of one computer (every computer when
// `PcID` is empty).
class TVirTransferChildRemovePcChange : public TJobFaceChangeInfo {
 public:
  TVirTransferChildRemovePcChange(std::string root_id, std::string pc_id, std::string file_type)
      : RootID(std::move(root_id)), PcID(std::move(pc_id)), FileType(std::move(file_type)) {}
  void UpdateFace(TMyJobFace& face) override;

 private:
  std::string RootID;
  std::string PcID;
  std::string FileType;
};

// The waiting rows of a computer that came back online read "Waiting" again.
class TVirTransferPcOnlineInfo : public TJobFaceChangeInfo {
 public:
  explicit TVirTransferPcOnlineInfo(std::string pc_id) : PcID(std::move(pc_id)) {}
  void UpdateFace(TMyJobFace& face) override;

 private:
  std::string PcID;
};

// A "clear" button of the loaded and error roots.
class TVirTransferRootClearInfo : public TJobFaceChangeInfo {
 public:
  explicit TVirTransferRootClearInfo(std::string root_id) : RootID(std::move(root_id)) {}
  void UpdateFace(TMyJobFace& face) override;

 private:
  std::string RootID;
};

// A computer went offline (every computer when `PcID` is empty): its backup
// rows waiting to come in and its search and restore rows waiting to go out
// are dropped. Runs on the caller's thread and only posts.
class TVirTransferPcOfflineHandle {
 public:
  explicit TVirTransferPcOfflineHandle(std::string pc_id) : PcID(std::move(pc_id)) {}
  void Update();

 private:
  std::string PcID;
};

}  // namespace hw
