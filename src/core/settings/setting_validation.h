// The checks a settings form must pass before it is applied: the first failure,
// with the message shown to the user, the field it concerns and the dialog page
// holding that field. Thread-safe (pure functions).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/settings/setting_form.h"

namespace hw {

enum class TSettingPage { Computer, Network, Transfer, Backup, Share, Security, Application, Receive };

struct TSettingValidation {
  std::string Message;
  std::string Field;  // the form field (settings key) to focus
  TSettingPage Page;

  bool operator==(const TSettingValidation&) const = default;
};

std::optional<TSettingValidation> ValidateSettingForm(const TSettingForm& form);

// Whether the string cipher gives `text` back unchanged: valid UTF-8 whose
// characters are all in 1..255. Secrets beyond that would be stored mangled.
bool IsCipherSafeText(std::string_view text);

}  // namespace hw
