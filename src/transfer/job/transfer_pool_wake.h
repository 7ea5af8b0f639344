// How a job add wakes the idle threads of its side's pool. The pools install
// themselves here while they live; a null pointer means no pool is running
// (start-up, shutdown, tests of the job lists alone). Set and cleared on the
// main thread while no job is being added.
#pragma once

namespace hw {

class TTransferPoolWake {
 public:
  virtual ~TTransferPoolWake() = default;
  // Posts a run-all command to the pool's queue; never blocks on a transfer.
  virtual void WakeAll() = 0;
};

inline TTransferPoolWake* MyFileUploadWake = nullptr;
inline TTransferPoolWake* MyFileDownloadWake = nullptr;

}  // namespace hw
