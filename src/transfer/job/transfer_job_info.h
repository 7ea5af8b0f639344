// The transfer job records and the per-side queue set. A job names the peer,
// the file on each side, its size and time and how far an earlier attempt
// got. Lists own their jobs; taking a job off hands it to the taker.
// Not thread-safe: every access happens under MyJobInfo's data lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/date_time.h"
#include "platform/tcp_socket.h"

namespace hw {

// The type words of jobs; also the message types of the transfer requests.
namespace JobTypeWord {
inline constexpr std::string_view Accept = "Accept";
inline constexpr std::string_view Backup = "Backup";
inline constexpr std::string_view FileSend = "FileSend";
inline constexpr std::string_view SourceSearch = "SourceSearch";
inline constexpr std::string_view BackupSearch = "BackupSearch";
inline constexpr std::string_view Restore = "Restore";
inline constexpr std::string_view FileShare = "FileShare";
inline constexpr std::string_view Offline = "Offline";
}  // namespace JobTypeWord

// Which pool a job or command belongs to.
enum class JobSide { Upload, Download };

class TJobInfo {
 public:
  virtual ~TJobInfo() = default;
  virtual std::string getJobType() const = 0;

 protected:
  TJobInfo() = default;
  TJobInfo(const TJobInfo&) = default;
  TJobInfo& operator=(const TJobInfo&) = default;
};

using JobPtr = std::unique_ptr<TJobInfo>;

// A connection a peer opened; the socket is closed when the job goes.
class TAcceptJobInfo : public TJobInfo {
 public:
  explicit TAcceptJobInfo(platform::TcpSocket socket) : TcpSocket(std::move(socket)) {}
  std::string getJobType() const override { return std::string(JobTypeWord::Accept); }

  platform::TcpSocket TcpSocket;
};

class TPendingJobInfo : public TJobInfo {
 public:
  // The local file this side reads or writes.
  virtual std::string getLoadPath() const = 0;
  // A new job of the same class with every field copied.
  virtual std::unique_ptr<TPendingJobInfo> Clone() const = 0;

  std::string PcID;            // the peer
  std::int64_t Position = 0;   // bytes already moved
  std::int64_t FileSize = 0;
  DateTime FileTime{};         // last-write time of the source file
};

class TUpJobInfo : public TPendingJobInfo {
 public:
  std::string getLoadPath() const override { return UploadPath; }
  std::string UploadPath;
};

class TBackupJobInfo : public TUpJobInfo {
 public:
  std::string getJobType() const override { return std::string(JobTypeWord::Backup); }
  std::unique_ptr<TPendingJobInfo> Clone() const override { return std::make_unique<TBackupJobInfo>(*this); }
};

class TFileSendJobInfo : public TUpJobInfo {
 public:
  std::string getJobType() const override { return std::string(JobTypeWord::FileSend); }
  std::unique_ptr<TPendingJobInfo> Clone() const override { return std::make_unique<TFileSendJobInfo>(*this); }
};

class TDownJobInfo : public TPendingJobInfo {
 public:
  std::string getLoadPath() const override { return DownloadPath; }
  std::string FilePath;      // on the sending computer, as the user knows it
  std::string DownloadPath;  // the local file to write
};

class TSourceSearchJobInfo : public TDownJobInfo {
 public:
  std::string getJobType() const override { return std::string(JobTypeWord::SourceSearch); }
  std::unique_ptr<TPendingJobInfo> Clone() const override { return std::make_unique<TSourceSearchJobInfo>(*this); }
};

class TShareJobInfo : public TDownJobInfo {
 public:
  std::string getJobType() const override { return std::string(JobTypeWord::FileShare); }
  std::unique_ptr<TPendingJobInfo> Clone() const override { return std::make_unique<TShareJobInfo>(*this); }
};

class TDownBackupJobInfo : public TDownJobInfo {
 public:
  std::string BackupFilePcID;  // the owner of the backed-up file
};

class TBackupSearchJobInfo : public TDownBackupJobInfo {
 public:
  std::string getJobType() const override { return std::string(JobTypeWord::BackupSearch); }
  std::unique_ptr<TPendingJobInfo> Clone() const override { return std::make_unique<TBackupSearchJobInfo>(*this); }
};

class TRestoreJobInfo : public TDownBackupJobInfo {
 public:
  std::string getJobType() const override { return std::string(JobTypeWord::Restore); }
  std::unique_ptr<TPendingJobInfo> Clone() const override { return std::make_unique<TRestoreJobInfo>(*this); }
};

// A job parked while its peer is offline.
class TOfflineJobInfo : public TJobInfo {
 public:
  explicit TOfflineJobInfo(std::unique_ptr<TPendingJobInfo> job) : PendingJobInfo(std::move(job)) {}
  std::string getJobType() const override { return std::string(JobTypeWord::Offline); }

  std::unique_ptr<TPendingJobInfo> PendingJobInfo;
};

class TJobList {
 public:
  void Add(JobPtr job) { jobs_.push_back(std::move(job)); }
  void Insert(JobPtr job) { jobs_.push_front(std::move(job)); }
  // Null when the index is out of range.
  JobPtr Take(std::size_t index);
  TJobInfo* At(std::size_t index) const { return index < jobs_.size() ? jobs_[index].get() : nullptr; }
  std::size_t Count() const { return jobs_.size(); }
  bool Empty() const { return jobs_.empty(); }
  // Index of the first job `match` accepts, or -1.
  int Find(const std::function<bool(const TJobInfo&)>& match) const;

 private:
  std::deque<JobPtr> jobs_;
};

class TTransferJobInfo {
 public:
  static constexpr std::size_t kMaxAcceptJobs = 10;

  TJobList BackupJobList;
  TJobList SourceSearchJobList;
  TJobList BackupSearchJobList;
  TJobList RestoreJobList;
  TJobList SendJobList;
  TJobList ShareJobList;
  TJobList AcceptJobList;
  TJobList OfflineJobList;

  // The list of a type word; null for an unknown word.
  TJobList* getJobList(std::string_view job_type);
  // Takes the first job in the fixed order Accept, FileSend, FileShare,
  // Restore, SourceSearch, BackupSearch, Backup; parked jobs are never taken.
  JobPtr getNextJobInfo();
  bool CheckAcceptJob() const { return AcceptJobList.Count() < kMaxAcceptJobs; }
  // Jobs in every list, the parked ones included.
  std::size_t JobCount() const;
};

namespace JobInfoUtil {
std::unique_ptr<TPendingJobInfo> getCloneJob(const TPendingJobInfo& job);
// The wrapped job of a parked job, the job itself otherwise; null for accept jobs.
const TPendingJobInfo* getPendingJob(const TJobInfo& job);
}  // namespace JobInfoUtil

}  // namespace hw
