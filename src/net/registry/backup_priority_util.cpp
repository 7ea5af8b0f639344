/*
 * Maps the five priority words to ranks by exact, case-sensitive comparison; an unknown word and
 * "Nerver" both rank 0, so IsPriorityWord must test "Nerver" on its own.
 */
#include "net/registry/backup_priority_util.h"

namespace hw::BackupPriorityUtil {

int getPriorityInt(std::string_view priority) {
  if (priority == BackupPriorityWord::Alway) return 4;
  if (priority == BackupPriorityWord::High) return 3;
  if (priority == BackupPriorityWord::Normal) return 2;
  if (priority == BackupPriorityWord::Low) return 1;
  return 0;
}

bool IsPriorityWord(std::string_view priority) {
  return getPriorityInt(priority) > 0 || priority == BackupPriorityWord::Nerver;
}

}  // namespace hw::BackupPriorityUtil
