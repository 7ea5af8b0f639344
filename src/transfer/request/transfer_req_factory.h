// Reading the request line that opens a transfer connection. The line comes
// from a peer, so every field is checked before anyone builds a path or a job
// from it. (The job-to-request and request-to-job halves live with the engine,
// in this same namespace.) Thread-safe.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "transfer/request/transfer_req_msgs.h"

namespace hw::TransferJobMsgFactory {

// Longest path a request may carry, in bytes of UTF-8.
inline constexpr std::size_t kMaxReqPathSize = 4096;
// Longest AccessProof accepted.
inline constexpr std::size_t kMaxAccessProofSize = 512;

// An empty request of the class of `msg_type` ("Backup", "FileSend",
// "SourceSearch", "FileShare", "BackupSearch", "Restore"), or null.
std::unique_ptr<TTransferReqMsg> NewReqMsg(std::string_view msg_type);

// The request of an envelope line, or null when the line is not an envelope,
// the type is unknown, the body is not a JSON object, a member is missing, the
// PcID (or BackupFilePcID) is not a computer ID, Position or FileSize is
// negative or Position > FileSize, FileTime is not a date-time, a path is
// empty, longer than kMaxReqPathSize or holds a control character, or
// AccessProof is over-long or not printable ASCII.
std::unique_ptr<TTransferReqMsg> getReqMsg(std::string_view line);

}  // namespace hw::TransferJobMsgFactory
