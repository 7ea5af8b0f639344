// Building the transfer information of a job on either side, and the checks
// an accepted request must pass before anything is read or written for it:
// the requester must be a known computer connecting from one of its
// addresses, and every path must stay inside what its type may touch (a
// "Backup" upload writes only below cloud folder/<sender>, "BackupSearch" and
// "Restore" read only below cloud folder/<owner> and only for the owner or when
// the access hook allows, "SourceSearch" reads only a file of this computer's
// backup items). Types whose handles do not exist yet are refused.
// Thread-safe (the rules must be).
#pragma once

#include <optional>
#include <string>

#include "transfer/engine/transfer_access_rules.h"
#include "transfer/exchange/transfer_file_info.h"
#include "transfer/job/transfer_job_info.h"
#include "transfer/request/transfer_req_msgs.h"

namespace hw {

// The sending side's view of a job; nullopt when its path cannot be built.
struct TFindUpFileInfo {
  static std::optional<TTransferFileInfo> get(const TPendingJobInfo& job, const std::string& cloud_path);
};

// The receiving side's view of a job; nullopt when its path cannot be built.
struct TFindDownFileInfo {
  static std::optional<TTransferFileInfo> get(const TPendingJobInfo& job, const std::string& cloud_path);
};

namespace TransferRequestCheck {

// The transfer information for a request accepted on `side` from `peer_ip`,
// or nullopt when it must be answered "Cancel".
std::optional<TTransferFileInfo> Accept(const TTransferReqMsg& request, const TPendingJobInfo& job, JobSide side,
                                        const std::string& peer_ip, const TTransferAccessRules& rules);

}  // namespace TransferRequestCheck
}  // namespace hw
