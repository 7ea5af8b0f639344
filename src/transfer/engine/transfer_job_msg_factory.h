// The job-to-request and request-to-job halves of the request factory: the
// request an initiator sends for its job, and the job an acceptor rebuilds from
// a checked request. Thread-safe (pure functions).
#pragma once

#include <memory>
#include <string>

#include "transfer/job/transfer_job_info.h"
#include "transfer/request/transfer_req_msgs.h"

namespace hw::TransferJobMsgFactory {

// The request of the job's class with PcID = `own_pc_id` (this computer), or
// null for a job class that has no request.
std::unique_ptr<TTransferReqMsg> getReqMsg(const TPendingJobInfo& job, const std::string& own_pc_id);

// A new job of the request's class, PcID = the request's PcID (the initiator).
std::unique_ptr<TPendingJobInfo> getJobInfo(const TTransferReqMsg& request);

}  // namespace hw::TransferJobMsgFactory
