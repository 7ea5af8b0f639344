/*
 * Derives the tree's status texts and sort ranks, the date-time text, and the destination priority
 * icons and order from plain values, keeping no state between calls. TreeStatusText reads the
 * partial share through TreeCompletedPercent.
 */
#include "backup/backup_view_texts.h"

#include <algorithm>
#include <cstdio>

#include "backup/backup_words.h"
#include "core/util/percentage_text.h"
#include "net/registry/backup_priority_util.h"

namespace hw {

std::int64_t TreeCompletedPercent(std::int64_t completed_space, std::int64_t item_size, std::int32_t copy_count) {
  // The target is every copy of the item: an item of 1000 bytes with 3 copies is measured against
  // 3000 bytes of completed space.
  return MyPercentage::getPercent(completed_space, item_size * copy_count);
}

std::string TreeStatusText(std::string_view status, std::int64_t completed_space, std::int64_t item_size,
                           std::int32_t copy_count) {
  if (status == BackupStatusWord::PartiallyCompleted) {
    const std::int64_t percent = TreeCompletedPercent(completed_space, item_size, copy_count);
    // At 0 or 100 percent, or for any other status, the stored word is shown unchanged.
    if (percent > 0 && percent < 100) return MyPercentage::getPercentageStr(percent) + " Completed";
  }
  return std::string(status);
}

namespace VstBackupItemUtil {

int getNodeStatusInt(std::string_view status_text, std::int64_t percentage) {
  if (status_text == "No backup directory exists") return 0;
  if (status_text == "Empty directory") return 1;
  if (status_text == "The directory is loading...") return 2;
  if (status_text == BackupStatusWord::Incompleted) return 3;
  if (status_text == BackupStatusWord::PartiallyCompleted) {
    // Partial states rank between incomplete and complete: 25 percent gives 425, and a share
    // outside 1 to 99 gives 500, just below "Completed" at 501. Unknown texts rank 0, the same as
    // a missing directory.
    return percentage >= 1 && percentage <= 99 ? 400 + static_cast<int>(percentage) : 500;
  }
  if (status_text == BackupStatusWord::Completed) return 501;
  return 0;
}

}  // namespace VstBackupItemUtil

std::string BackupDateTimeText(DateTime time) {
  // Flooring to days keeps the time-of-day remainder non-negative, including for times before the
  // epoch.
  const auto day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{time - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

namespace LvBackupPriorityUtil {

int getPriorityIcon(std::string_view priority) {
  if (priority == BackupPriorityWord::Alway) return 2;
  if (priority == BackupPriorityWord::High) return 4;
  if (priority == BackupPriorityWord::Normal) return 5;
  if (priority == BackupPriorityWord::Low) return 3;
  if (priority == BackupPriorityWord::Nerver) return 6;
  return 0;
}

}  // namespace LvBackupPriorityUtil

void SortByPriority(std::vector<TBackupPriorityInfo>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const TBackupPriorityInfo& a, const TBackupPriorityInfo& b) {
    // The order comes from getPriorityInt, not from the icon numbers; the > comparison puts the
    // higher rank first.
    return BackupPriorityUtil::getPriorityInt(a.BackupPriority) > BackupPriorityUtil::getPriorityInt(b.BackupPriority);
  });
}

}  // namespace hw
