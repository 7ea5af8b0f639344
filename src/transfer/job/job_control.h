// The entry points other areas use to add and remove file-send and share jobs
// (and, through the upload and download bases, jobs of their own classes):
// each shows or drops the job's row in the transfer list and posts the job
// change. A handle is filled, run once and freed by one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/util/date_time.h"
#include "transfer/job/transfer_job_info.h"

namespace hw {

// Template for adding one job. The caller constructs it with the source path and peer, optionally
// calls SetFileInfo, then calls Update once. Subclasses choose the side, root, row path, file type
// and job class.
class TTransferJobAddHandle {
 public:
  TTransferJobAddHandle(std::string file_path, std::string des_pc_id)
      : FilePath(std::move(file_path)), DesPcID(std::move(des_pc_id)) {}
  virtual ~TTransferJobAddHandle() = default;

  // Must come before Update to take effect; otherwise time, position and size keep their defaults,
  // and the row and job get those.
  void SetFileInfo(DateTime file_time, std::int64_t position, std::int64_t file_size);
  void Update();

  // Derived while Update runs.
  std::string DesPcName;
  // Decides both the row status and whether the job is queued directly or parked.
  bool DesPcIsOnline = false;
  std::string RootID;
  std::string FileType;
  // The path shown in the row: the source path for uploads, the destination path for downloads.
  std::string PendFilePath;

 protected:
  // Picks which side's queue receives the job and which side's pool is woken.
  virtual JobSide getSide() const = 0;
  virtual std::string getRootID() const = 0;
  virtual std::string getPendFilePath() const = 0;
  virtual std::string getFileType() const = 0;
  // A new job with its path fields set.
  virtual std::unique_ptr<TPendingJobInfo> CreateJob() const = 0;

  std::string FilePath;
  std::string DesPcID;
  DateTime FileTime{};
  std::int64_t Position = 0;
  std::int64_t FileSize = 0;
};

// Upload base: root UpPend, row path equal to FilePath and an empty file type. CreateJob stays
// abstract for the concrete handles.
class TTransferUploadJobAddHandle : public TTransferJobAddHandle {
 public:
  using TTransferJobAddHandle::TTransferJobAddHandle;

 protected:
  JobSide getSide() const override { return JobSide::Upload; }
  std::string getRootID() const override;
  std::string getPendFilePath() const override { return FilePath; }
  std::string getFileType() const override { return {}; }
};

// A file-send add: file type Transfer and a TFileSendJobInfo carrying FilePath as its upload path.
class TTransferFileSendJobAddHandle : public TTransferUploadJobAddHandle {
 public:
  using TTransferUploadJobAddHandle::TTransferUploadJobAddHandle;

 protected:
  std::string getFileType() const override;
  std::unique_ptr<TPendingJobInfo> CreateJob() const override;
};

// Download base: root DownPend, with the destination path as the row path.
class TTransferDownloadJobAddHandle : public TTransferJobAddHandle {
 public:
  // Argument order is source path, destination path, then peer.
  TTransferDownloadJobAddHandle(std::string file_path, std::string down_file_path, std::string des_pc_id)
      : TTransferJobAddHandle(std::move(file_path), std::move(des_pc_id)), DownFilePath(std::move(down_file_path)) {}

 protected:
  JobSide getSide() const override { return JobSide::Download; }
  std::string getRootID() const override;
  std::string getPendFilePath() const override { return DownFilePath; }
  std::string getFileType() const override { return {}; }

  std::string DownFilePath;
};

// A share add: file type Share and a TShareJobInfo carrying both paths.
class TTransferShareJobAddHandle : public TTransferDownloadJobAddHandle {
 public:
  using TTransferDownloadJobAddHandle::TTransferDownloadJobAddHandle;

 protected:
  std::string getFileType() const override;
  std::unique_ptr<TPendingJobInfo> CreateJob() const override;
};

// Drops the row `DesPcID|FilePath` and the job, wherever it is parked.
class TTransferJobRemoveHandle {
 public:
  // Remove template: construct it with the path and peer, then call Update once. Subclasses choose
  // the side, root and job type.
  TTransferJobRemoveHandle(std::string file_path, std::string des_pc_id)
      : FilePath(std::move(file_path)), DesPcID(std::move(des_pc_id)) {}
  virtual ~TTransferJobRemoveHandle() = default;

  void Update();

  std::string RootID;
  std::string JobType;

 protected:
  virtual JobSide getSide() const = 0;
  virtual std::string getRootID() const = 0;
  // Names the list searched first; the removal also looks among parked jobs.
  virtual std::string getJobType() const = 0;

  // Used both as the path in the row key and as the load path compared against queued jobs.
  std::string FilePath;
  std::string DesPcID;
};

// Upload removals use root UpPend; the concrete ones add a job type.
class TTransferUpJobRemoveHandle : public TTransferJobRemoveHandle {
 public:
  using TTransferJobRemoveHandle::TTransferJobRemoveHandle;

 protected:
  JobSide getSide() const override { return JobSide::Upload; }
  std::string getRootID() const override;
};

class TTransferFileSendJobRemoveHandle : public TTransferUpJobRemoveHandle {
 public:
  using TTransferUpJobRemoveHandle::TTransferUpJobRemoveHandle;

 protected:
  std::string getJobType() const override { return std::string(JobTypeWord::FileSend); }
};

// Download removals use root DownPend.
class TTransferDownJobRemoveHandle : public TTransferJobRemoveHandle {
 public:
  using TTransferJobRemoveHandle::TTransferJobRemoveHandle;

 protected:
  JobSide getSide() const override { return JobSide::Download; }
  std::string getRootID() const override;
};

class TTransferFileShareJobRemoveHandle : public TTransferDownJobRemoveHandle {
 public:
  using TTransferDownJobRemoveHandle::TTransferDownJobRemoveHandle;

 protected:
  std::string getJobType() const override { return std::string(JobTypeWord::FileShare); }
};

}  // namespace hw
