/*
 * Holds the process's data folder, chosen lazily as the platform default or set explicitly, and
 * builds the settings-file path and the daily log files under it. One mutex guards the folder
 * state, and readers take copies under it; a second mutex serialises log writes.
 */
#include "core/util/app_paths.h"

#include <chrono>
#include <fstream>
#include <mutex>

#include "core/util/disk_info.h"
#include "platform/file_system.h"
#include "platform/user_paths.h"

namespace hw {
namespace {

// While is_set is false no folder has been chosen, and the first reader picks the default.
struct DataFolder {
  std::mutex mutex;
  bool is_set = false;
  std::string folder;  // with trailing "/"
  bool is_default = true;
};

DataFolder& TheDataFolder() {
  static DataFolder data_folder;
  return data_folder;
}

std::string WithTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

struct Snapshot {
  std::string folder;
  bool is_default;
};

Snapshot CurrentDataFolder() {
  DataFolder& data = TheDataFolder();
  std::lock_guard lock(data.mutex);
  if (!data.is_set) {
    const std::string folder = platform::DefaultDataFolder();
    // The default folder is created with mode 0700 on first use, unless Set already chose a
    // folder.
    platform::MakeDirectories(folder, 0700);
    data.folder = WithTrailingSlash(folder);
    data.is_default = true;
    data.is_set = true;
  }
  return {data.folder, data.is_default};
}

std::string Digits(int value, int width) {
  std::string text = std::to_string(value);
  // Zero-pads to the width without cutting: Digits(7, 2) is "07", and Digits(123, 2) stays "123".
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

namespace MyAppDataPath {

bool Set(const std::string& folder, bool is_default) {
  // The folder is recorded even when creating it failed; the return value only reports whether it
  // was made.
  const bool made = platform::MakeDirectories(folder, 0700);
  DataFolder& data = TheDataFolder();
  std::lock_guard lock(data.mutex);
  data.folder = WithTrailingSlash(folder);
  data.is_default = is_default;
  data.is_set = true;
  return made;
}

std::string get() {
  return CurrentDataFolder().folder;
}

bool IsDefault() {
  return CurrentDataFolder().is_default;
}

std::string getDefaultFolderBase() {
  const Snapshot data = CurrentDataFolder();
  // The root from getBiggestHardDIsk is used only while the default folder is in use, and only if
  // it is writable.
  if (data.is_default) {
    const std::string root = MyHardDisk::getBiggestHardDIsk();
    if (platform::IsWritableDirectory(root)) return WithTrailingSlash(root);
  }
  return data.folder;
}

}  // namespace MyAppDataPath

namespace MyIniFile {

std::string getIniFilePath() {
  return MyAppDataPath::get() + "HoardwellConfig.dat";
}

}  // namespace MyIniFile

void WriteLog(const std::string& text) {
  WriteLog(text, NowUtc());
}

void WriteLog(const std::string& text, DateTime now) {
  // The calendar date and the time of day come from the UTC time point, split at midnight.
  const auto day = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{now - day};
  const int year = static_cast<int>(date.year());
  const int month = static_cast<int>(static_cast<unsigned>(date.month()));
  const int day_of_month = static_cast<int>(static_cast<unsigned>(date.day()));

  const std::string folder = MyAppDataPath::get() + "Log";
  // One file per day, named from the four-digit year and the two-digit month and day.
  const std::string file =
      folder + "/Log." + Digits(year, 4) + Digits(month, 2) + Digits(day_of_month, 2) + ".txt";
  const std::string entry = Digits(year, 4) + "-" + Digits(month, 2) + "-" + Digits(day_of_month, 2) + " " +
                            Digits(static_cast<int>(time.hours().count()), 2) + ":" +
                            Digits(static_cast<int>(time.minutes().count()), 2) + ":" +
                            Digits(static_cast<int>(time.seconds().count()), 2) + "   " + text + "\n\n";

  // The lock is held across the existence check, creation and append, so entries from two threads
  // neither interleave nor both create the file.
  std::lock_guard lock(LogMutex());
  // If the folder cannot be made, the entry is dropped.
  if (!platform::MakeDirectories(folder, 0700)) return;
  if (!platform::PathExists(file)) {
    // Created with its final mode; appending needs no atomic replace.
    platform::AtomicReplaceFile(file, entry, 0600);
    return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << entry;
}

}  // namespace hw
