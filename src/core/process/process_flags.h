// Process-wide flags that threads of different areas poll: the stop flag of
// every blocking socket wait, and the three "read completed" flags with which
// the start-up loader learns that an area's model holds the loaded state.
// Each is written by one thread and read by others, hence atomics.
#pragma once

#include <atomic>

namespace hw {

// Set once at shutdown; every blocking socket receive then fails at once.
inline std::atomic<bool> IsSocketStop{false};

// Set by the data command an area posts after its state-file reader queued
// everything it read; true means the model holds the loaded state.
inline std::atomic<bool> IsNetPcXmlReadCompleted{false};
inline std::atomic<bool> IsBackupXmlReadCompleted{false};
inline std::atomic<bool> IsCloudXmlReadCompleted{false};

// Back to the values of a fresh process (for a second core in the same process, as tests do).
inline void ResetProcessFlags() {
  IsSocketStop = false;
  IsNetPcXmlReadCompleted = false;
  IsBackupXmlReadCompleted = false;
  IsCloudXmlReadCompleted = false;
}

}  // namespace hw
