/*
 * Keeps the settings INI in memory through SimpleIni, reads typed values with fallbacks, and
 * writes values with control characters replaced before serialising and replacing the file
 * atomically. The constructor loads the file once; reads and writes touch only the in-memory copy
 * until Save. ParseGroupedInteger accepts numbers shown with digit grouping, and LockSettingsFile
 * provides the process-wide lock for read-modify-write.
 */
#include "core/settings/settings_file.h"

// Only the UTF-8 (char) flavour is used; no wide-character converter needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <cctype>
#include <cmath>
#include <string>

#include "core/util/encrypt.h"
#include "core/util/number_text.h"
#include "platform/file_system.h"

namespace hw {

namespace {

constexpr unsigned kSettingsFileMode = 0600;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::string WithoutControlCharacters(std::string_view value) {
  std::string clean(value);
  for (char& c : clean) {
    const auto code = static_cast<unsigned char>(c);
    // Codes below 0x20 and DEL become spaces, so "a\nb" is stored as "a b" and cannot start a new
    // line in the file.
    if (code < 0x20 || code == 0x7F) c = ' ';
  }
  return clean;
}

// Grouping marks a dialog may show between thousands.
constexpr std::string_view kGroupSeparators[] = {",", ".", " ", "'", "\xC2\xA0", "\xE2\x80\xAF"};

// Accepts one separator kind only, a first group of 1 to 3 digits and later groups of exactly 3:
// "10,240" gives "10240", while "1,2345", "1,234.567" and "123" give none.
std::optional<std::string> StripDigitGrouping(std::string_view text) {
  std::string digits;
  std::string_view used_separator;
  std::size_t group_length = 0;
  bool first_group = true;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits.push_back(c);
      ++group_length;
      ++i;
      continue;
    }
    std::string_view separator;
    for (std::string_view candidate : kGroupSeparators) {
      // Separators can be several bytes long, as the UTF-8 no-break spaces are, so the rest of the
      // text is matched against each candidate.
      if (text.substr(i).starts_with(candidate)) {
        separator = candidate;
        break;
      }
    }
    if (separator.empty()) return std::nullopt;
    if (!used_separator.empty() && separator != used_separator) return std::nullopt;
    const bool group_ok = first_group ? (group_length >= 1 && group_length <= 3) : group_length == 3;
    if (!group_ok) return std::nullopt;
    used_separator = separator;
    first_group = false;
    group_length = 0;
    i += separator.size();
  }
  // At least one separator must have been seen, and the last group must be complete.
  if (used_separator.empty() || group_length != 3) return std::nullopt;
  return digits;
}

}  // namespace

std::optional<std::int64_t> ParseGroupedInteger(std::string_view text) {
  text = Trim(text);
  // Plain integers are tried first, and grouping before decimals, so "1.500" reads as 1500, not 1.
  if (auto plain = ParseInt(text)) return plain;
  bool negative = false;
  std::string_view unsigned_part = text;
  if (unsigned_part.starts_with('-')) {
    negative = true;
    unsigned_part.remove_prefix(1);
  }
  if (auto digits = StripDigitGrouping(unsigned_part)) {
    return ParseInt(negative ? "-" + *digits : *digits);
  }
  // A decimal such as "1.5" stands for its whole part.
  if (auto number = ParseNumber(text)) {
    const double whole = std::trunc(*number);
    // The bounds stay inside the int64 range, so the cast is defined; "-1.5" truncates to -1.
    if (whole >= -9.2e18 && whole <= 9.2e18) return static_cast<std::int64_t>(whole);
  }
  return std::nullopt;
}

std::unique_lock<std::mutex> LockSettingsFile() {
  // A function-local static is initialised once even with concurrent first callers; the returned
  // lock holds until the caller drops it.
  static std::mutex settings_file_mutex;
  return std::unique_lock<std::mutex>(settings_file_mutex);
}

struct TSettingsIni::Impl {
  // SimpleIni flags: UTF-8 data, one value per key so setting a key replaces it, and no multi-line
  // values.
  CSimpleIniA ini{true, false, false};
};

TSettingsIni::TSettingsIni(std::string path) : path_(std::move(path)), impl_(std::make_unique<Impl>()) {
  // Keys are written as key=value with no spaces around the equals sign.
  impl_->ini.SetSpaces(false);
  if (auto content = platform::ReadWholeFile(path_)) {
    // A file that fails to parse is discarded whole, so it reads as empty rather than half-loaded.
    if (impl_->ini.LoadData(*content) < 0) impl_->ini.Reset();
  }
}

TSettingsIni::~TSettingsIni() = default;

std::optional<std::string> TSettingsIni::Read(std::string_view section, std::string_view key) const {
  // Asking with a null default tells a missing key apart from an empty value; the text is copied
  // because the pointer belongs to the parser.
  const char* value = impl_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string TSettingsIni::ReadString(std::string_view section, std::string_view key,
                                     std::string_view fallback) const {
  if (auto value = Read(section, key)) return *value;
  return std::string(fallback);
}

std::int64_t TSettingsIni::ReadInteger(std::string_view section, std::string_view key,
                                       std::int64_t fallback) const {
  auto value = Read(section, key);
  if (!value) return fallback;
  return ParseInt(Trim(*value)).value_or(fallback);
}

std::int64_t TSettingsIni::ReadGroupedInteger(std::string_view section, std::string_view key,
                                              std::int64_t fallback) const {
  auto value = Read(section, key);
  if (!value) return fallback;
  return ParseGroupedInteger(*value).value_or(fallback);
}

bool TSettingsIni::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  auto value = Read(section, key);
  if (!value) return fallback;
  // Any non-zero integer is true, so "2" reads as true; text such as "yes" falls back.
  auto number = ParseInt(Trim(*value));
  if (!number) return fallback;
  return *number != 0;
}

std::string TSettingsIni::ReadEncrypted(std::string_view section, std::string_view key) const {
  auto value = Read(section, key);
  // An empty value never reaches the decipherer.
  if (!value || value->empty()) return {};
  return MyEncrypt::DecodeStr(Trim(*value));
}

void TSettingsIni::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  impl_->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(),
                      WithoutControlCharacters(value).c_str());
}

void TSettingsIni::WriteInteger(std::string_view section, std::string_view key, std::int64_t value) {
  WriteString(section, key, std::to_string(value));
}

void TSettingsIni::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TSettingsIni::WriteEncrypted(std::string_view section, std::string_view key, std::string_view value) {
  // Trailing code-0 characters never survive deciphering; the cipher refuses them.
  while (!value.empty() && value.back() == '\0') value.remove_suffix(1);
  WriteString(section, key, MyEncrypt::EncodeStr(value));
}

void TSettingsIni::EraseSection(std::string_view section) {
  // A null key deletes the whole section with all its keys.
  impl_->ini.Delete(std::string(section).c_str(), nullptr);
}

std::vector<std::string> TSettingsIni::SectionNames() const {
  CSimpleIniA::TNamesDepend names;
  impl_->ini.GetAllSections(names);
  // Sorting by load order lists sections in the file's order, with sections added since then after
  // them.
  names.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<std::string> result;
  for (const auto& name : names) result.emplace_back(name.pItem);
  return result;
}

std::string TSettingsIni::Text() const {
  std::string text;
  impl_->ini.Save(text);
  return text;
}

bool TSettingsIni::Save() const {
  std::string text;
  // A serialisation error leaves the file untouched.
  if (impl_->ini.Save(text) < 0) return false;
  return platform::AtomicReplaceFile(path_, text, kSettingsFileMode);
}

}  // namespace hw
