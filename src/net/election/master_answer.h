// The one-line master answer of a ping: "-1" when the sender is the master of
// its group, "0" otherwise. Thread-safe.
#pragma once

#include <string>

namespace hw {

// This computer's answer now.
std::string MasterAnswerLine();

// Any non-zero number, or "True", means yes.
bool IsMasterAnswerYes(const std::string& line);

}  // namespace hw
