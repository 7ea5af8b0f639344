/*
 * Checks a settings form field by field in a fixed order and returns only the first failure, so
 * the dialog shows one message and focuses one field on one page. Secrets that the string cipher
 * would store mangled are refused through IsCipherSafeText.
 */
#include "core/settings/setting_validation.h"

#include <algorithm>

#include "core/util/net_identity.h"
#include "core/util/utf8_text.h"

namespace hw {

bool IsCipherSafeText(std::string_view text) {
  const std::u32string code_points = utf8::DecodeLenient(text);
  // Lenient decoding replaces bad sequences, so a mismatch after re-encoding marks input that was
  // not valid UTF-8.
  if (utf8::Encode(code_points) != text) return false;  // not valid UTF-8
  // Code 0 and anything above 0xFF fail: "é" (U+00E9) passes, "€" (U+20AC) does not.
  return std::all_of(code_points.begin(), code_points.end(),
                     [](char32_t c) { return c >= 1 && c <= 0xFF; });
}

std::optional<TSettingValidation> ValidateSettingForm(const TSettingForm& form) {
  using Page = TSettingPage;
  // Computer-page checks come first, so an empty name is reported even when other pages also hold
  // errors.
  if (form.edtPcName.empty()) return TSettingValidation{"Please input Computer Name", "edtPcName", Page::Computer};
  if (!MyParseHost::IsPortStr(form.edtPort)) {
    return TSettingValidation{"Port number is incorrect. Please Input a number between 1 and 65535", "edtPort",
                              Page::Computer};
  }
  // Each secret is checked only while its option is ticked, in the order empty, retype mismatch,
  // then unsaveable characters.
  if (form.chkIsEncrypt) {
    if (form.edtEncPassword.empty()) return TSettingValidation{"Please input Password", "edtEncPassword", Page::Backup};
    if (form.edtEncPassword != form.edtEncRetypePassword) {
      return TSettingValidation{"Password and Retype Password are not matched", "edtEncRetypePassword",
                                Page::Backup};
    }
    if (!IsCipherSafeText(form.edtEncPassword)) {
      return TSettingValidation{"Password contains characters that can not be saved", "edtEncPassword",
                                Page::Backup};
    }
  }
  if (form.chkIsCloudID) {
    if (form.edtCloudIDNum.empty()) return TSettingValidation{"Please input ID Number", "edtCloudIDNum", Page::Security};
    if (!IsCipherSafeText(form.edtCloudIDNum)) {
      return TSettingValidation{"ID Number contains characters that can not be saved", "edtCloudIDNum",
                                Page::Security};
    }
  }
  if (form.chkIsFileInvisible) {
    if (form.edtIvPassword.empty()) {
      return TSettingValidation{"Please input Restore Password", "edtIvPassword", Page::Security};
    }
    if (form.edtIvPassword != form.edtIvRetypePassword) {
      return TSettingValidation{"Password and Retype Restore Password are not matched", "edtIvRetypePassword",
                                Page::Security};
    }
    if (!IsCipherSafeText(form.edtIvPassword)) {
      return TSettingValidation{"Restore Password contains characters that can not be saved", "edtIvPassword",
                                Page::Security};
    }
  }
  // Account passwords are checked whether or not any option is ticked, and the first bad one ends
  // the loop.
  for (const auto& account : form.lvStandard) {
    if (!IsCipherSafeText(account.Password)) {
      return TSettingValidation{"Account Password contains characters that can not be saved", "lvStandard",
                                Page::Network};
    }
  }
  // No failure was found, so the caller may apply the form.
  return std::nullopt;
}

}  // namespace hw
