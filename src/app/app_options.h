// What the command line asks of one run of the program.
#pragma once

#include <string>

namespace hw {

struct AppOptions {
  bool start_hidden = false;      // first parameter "h": start in the notification area
  bool headless = false;          // run the core without a desktop shell
  std::string data_folder;        // holds everything of this instance
  bool data_folder_is_default = true;
};

}  // namespace hw
