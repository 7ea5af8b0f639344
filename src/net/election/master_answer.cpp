/*
 * Builds and reads the one-line master answer; a computer answers yes only when a master is set
 * and that master is itself.
 */
#include "net/election/master_answer.h"

#include "core/util/number_text.h"
#include "net/identity/master_info.h"
#include "net/identity/pc_info.h"

namespace hw {

std::string MasterAnswerLine() {
  const std::string master = MasterInfo->MasterID();
  return !master.empty() && master == PcInfo->PcID() ? "-1" : "0";
}

bool IsMasterAnswerYes(const std::string& line) {
  if (line == "True" || line == "true") return true;
  const auto number = ParseInt(line);
  return number && *number != 0;
}

}  // namespace hw
