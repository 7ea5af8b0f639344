/*
 * Builds the two main-window texts that depend on a value: the duplicate-backup warning around a
 * path, and the status bar caption for a stored network mode word.
 */
#include "ui/shell/logic/main_form_texts.h"

namespace hw::MainFormText {

std::string getBackupExistedWarning(const std::string& path) {
  return "Failed to add This " + path + ", which has been existed in you backup items";
}

std::string getNetworkModeText(const std::string& mode_word) {
  if (mode_word == "Standard") return kModeStandard;
  if (mode_word == "Advance") return kModeAdvance;
  return kModeLan;
}

}  // namespace hw::MainFormText
