/*
 * Tests the data folder setting and the daily log writer, each in its own temporary folder.
 * Setting a folder creates it with owner-only permissions and moves the settings file path into
 * it. Default folder bases stay either in that folder or on the biggest disk. Log entries go into
 * one file per day, stay whole when threads write at the same time, and are silently dropped when
 * the folder cannot be created.
 */
#include "core/util/app_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "core/util/disk_info.h"
#include "temp_folder.h"

namespace hw {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Builds a time point from calendar fields as a sys_days date plus hours, minutes and seconds.
DateTime At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  using namespace std::chrono;
  return DateTime{sys_days{year{y} / month{m} / day{d}}} + hours{hh} + minutes{mm} + seconds{ss};
}

TEST(AppDataPath, SetCreatesAPrivateFolder) {
  test::TempFolder temp;
  const std::string folder = temp / "data/instance";
  ASSERT_TRUE(MyAppDataPath::Set(folder, false));
  // get returns the folder with a trailing slash added.
  EXPECT_EQ(MyAppDataPath::get(), folder + "/");
  EXPECT_FALSE(MyAppDataPath::IsDefault());
  // Masking with perms::all compares only the permission bits: the folder must be exactly read,
  // write and execute for its owner.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(MyIniFile::getIniFilePath(), folder + "/HoardwellConfig.dat");
}

TEST(AppDataPath, OwnDataFolderKeepsDefaultFoldersToItself) {
  test::TempFolder temp;
  MyAppDataPath::Set(temp.path(), false);
  EXPECT_EQ(MyAppDataPath::getDefaultFolderBase(), temp.path() + "/");

  // The default data folder puts them on the biggest disk when its root can
  // take them, and in the data folder otherwise: never anywhere else.
  MyAppDataPath::Set(temp.path(), true);
  const std::string base = MyAppDataPath::getDefaultFolderBase();
  EXPECT_TRUE(base == temp.path() + "/" || base == MyHardDisk::getBiggestHardDIsk()) << base;
  EXPECT_EQ(base.back(), '/');
}

TEST(DayLog, AppendsDatedEntriesToTheFileOfTheDay) {
  test::TempFolder temp;
  MyAppDataPath::Set(temp.path(), false);
  WriteLog("first", At(2012, 3, 15, 9, 5, 7));
  WriteLog("second", At(2012, 3, 15, 23, 59, 59));
  WriteLog("next day", At(2012, 3, 16, 0, 0, 0));

  // Each entry is the timestamp, three spaces, the text and a blank line. Entries from the same
  // day are appended to one file named after the date's digits.
  EXPECT_EQ(ReadAll(temp / "Log/Log.20120315.txt"),
            "2012-03-15 09:05:07   first\n\n2012-03-15 23:59:59   second\n\n");
  EXPECT_EQ(ReadAll(temp / "Log/Log.20120316.txt"), "2012-03-16 00:00:00   next day\n\n");
  // The log file is readable and writable by its owner only.
  EXPECT_EQ(fs::status(temp / "Log/Log.20120316.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(DayLog, ConcurrentWritersNeverInterleave) {
  test::TempFolder temp;
  MyAppDataPath::Set(temp.path(), false);
  const DateTime when = At(2020, 1, 2, 3, 4, 5);
  const std::string long_text(500, 'x');
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    // Four threads each write 25 entries of 500 characters, so the file must hold exactly 100
    // whole entries with no pieces mixed together.
    writers.emplace_back([&] {
      for (int i = 0; i < 25; ++i) WriteLog(long_text, when);
    });
  }
  for (std::thread& writer : writers) writer.join();

  const std::string entry = "2020-01-02 03:04:05   " + long_text + "\n\n";
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += entry;
  EXPECT_EQ(ReadAll(temp / "Log/Log.20200102.txt"), expected);
}

TEST(DayLog, UnwritableFolderIsIgnored) {
  test::TempFolder temp;
  // A regular file stands where the data folder should be, so neither the folder nor its log
  // subfolder can be created.
  std::ofstream(temp / "blocker") << "a file where the data folder should be";
  MyAppDataPath::Set(temp / "blocker", false);
  // Writing the log must not throw when the file cannot be created; the entry is simply lost.
  EXPECT_NO_THROW(WriteLog("lost", At(2012, 3, 15, 0, 0, 0)));
}

}  // namespace
}  // namespace hw
