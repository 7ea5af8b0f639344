// The texts, ranks and icons of the backup views that do not depend on a
// toolkit: tree status column, status sort rank, date-time text, destination
// priority icons and order. Thread-safe (no state).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/date_time.h"

namespace hw {

// Column "Status" of a tree row: for "Partially completed", the share of
// complete copies ("25 % Completed") when it lies strictly between 0 and 100.
std::string TreeStatusText(std::string_view status, std::int64_t completed_space, std::int64_t item_size,
                           std::int32_t copy_count);

// The share of complete copies in percent, as the status column computes it.
std::int64_t TreeCompletedPercent(std::int64_t completed_space, std::int64_t item_size, std::int32_t copy_count);

namespace VstBackupItemUtil {
// Sort rank of a tree status text; `percentage` counts only for "Partially completed".
int getNodeStatusInt(std::string_view status_text, std::int64_t percentage);
}  // namespace VstBackupItemUtil

// "yyyy-mm-dd hh:nn:ss", UTC.
std::string BackupDateTimeText(DateTime time);

struct TBackupPriorityInfo {
  std::string PcID;
  std::string PcName;
  std::int64_t AvaliableSpace = 0;
  std::string BackupPriority;
  bool IsOnline = false;
};

namespace LvBackupPriorityUtil {
// "Alway" 2, "High" 4, "Normal" 5, "Low" 3, "Nerver" 6; others 0.
int getPriorityIcon(std::string_view priority);
}  // namespace LvBackupPriorityUtil

// Highest priority first; equal priorities keep their order.
void SortByPriority(std::vector<TBackupPriorityInfo>& rows);

}  // namespace hw
