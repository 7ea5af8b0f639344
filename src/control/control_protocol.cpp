/*
 * "/data" and "/data/" both give "/data/control.sock".
 */
#include "control/control_protocol.h"

namespace hw::control {

std::string ControlSocketPath(const std::string& data_folder) {
  if (!data_folder.empty() && data_folder.back() == '/') return data_folder + "control.sock";
  return data_folder + "/control.sock";
}

}  // namespace hw::control
