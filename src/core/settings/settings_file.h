// TSettingsIni: the settings file (an INI file) held in memory for reading and
// for changing a few keys while keeping every other section and key, then
// written back atomically (mode 0600). Read-modify-write of the file must hold
// LockSettingsFile() so that two writers never lose each other's keys.
// A TSettingsIni is not thread-safe; LockSettingsFile() is.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

// Serialises read-modify-write of the settings file across the process.
std::unique_lock<std::mutex> LockSettingsFile();

class TSettingsIni {
 public:
  // Reads the file at `path`; a missing or unreadable file reads as empty.
  explicit TSettingsIni(std::string path);
  ~TSettingsIni();
  TSettingsIni(const TSettingsIni&) = delete;
  TSettingsIni& operator=(const TSettingsIni&) = delete;

  const std::string& Path() const { return path_; }

  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // A whole decimal integer; `fallback` when missing or not a number.
  std::int64_t ReadInteger(std::string_view section, std::string_view key, std::int64_t fallback) const;
  // Also accepts digit grouping as a dialog shows it ("10,240", "10.240", "10 240").
  std::int64_t ReadGroupedInteger(std::string_view section, std::string_view key, std::int64_t fallback) const;
  // True for any non-zero integer.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  // Deciphered; empty when missing, empty or undecipherable.
  std::string ReadEncrypted(std::string_view section, std::string_view key) const;

  // Line breaks and other control characters are written as spaces: a value
  // must never be able to start a section or key of its own.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int64_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Enciphered, without trailing code-0 characters; throws std::logic_error
  // while no cipher key is set.
  void WriteEncrypted(std::string_view section, std::string_view key, std::string_view value);

  void EraseSection(std::string_view section);
  std::vector<std::string> SectionNames() const;

  std::string Text() const;
  // Replaces the file atomically; false if it could not be written.
  bool Save() const;

 private:
  struct Impl;
  std::string path_;
  std::unique_ptr<Impl> impl_;
};

// Digit-grouped or plain whole number; none for anything else.
std::optional<std::int64_t> ParseGroupedInteger(std::string_view text);

}  // namespace hw
