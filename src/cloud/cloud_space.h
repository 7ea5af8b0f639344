// The space this computer offers to other computers' copies, from the share
// settings, the free bytes of the share folder's disk, the copies kept here and
// the backups peers have announced but not yet sent. Thread-safe; reads the
// settings records, the cloud model and the peer registry through their locks
// (a missing one counts as nothing).
#pragma once

#include <cstdint>

namespace hw {

struct TCloudSpaceInputs {
  bool IsShare = false;
  std::int64_t MaxSpace = 0;   // megabytes
  std::int64_t MinSpace = 0;   // megabytes
  std::int64_t FreeBytes = 0;  // of the share folder's disk
  std::int64_t UsedBytes = 0;  // copies kept + announced backups
};

// Bytes still granted: free - MinSpace (not below 0), at most MaxSpace, at most
// MaxSpace - used, and 0 when negative or when sharing is off.
std::int64_t CloudAvailableSpace(const TCloudSpaceInputs& inputs);

// The inputs as they stand now. `own_reservation` is taken off the announced
// backups: a transfer's own announced size must not count against itself.
TCloudSpaceInputs ReadCloudSpaceInputs(std::int64_t own_reservation = 0);

// What the receiving side checks a "Backup" transfer against: the bytes still
// to come must not exceed it. Pass the file's announced size as
// `own_reservation` unless the transfer resumes (its reservation is gone then).
std::int64_t ReadCloudAvailableSpace(std::int64_t own_reservation = 0);

// The offered total the group is told: used + available.
std::int64_t ReadCloudOfferedSpace();

}  // namespace hw
