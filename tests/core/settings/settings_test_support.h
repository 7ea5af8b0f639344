// Shared fixture of the settings tests: a private data folder with its own
// settings file, the records and network mode bound to the singletons, and
// side effects that record what an apply asked for. Single-threaded use only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/computer_id.h"
#include "core/settings/frm_setting.h"
#include "core/settings/network_mode.h"
#include "core/settings/settings_singletons.h"
#include "core/util/app_paths.h"
#include "core/util/encrypt.h"

namespace hw::testing_support {

// Two random numbers appended to the stem make a name that is unlikely to clash with other runs;
// if the folder already exists, create_directories reuses it without an error.
inline std::filesystem::path MakeTempFolder(const std::string& stem) {
  std::random_device random;
  auto path = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path);
  return path;
}

// Test double for the apply side effects. Every override appends its name, with its arguments in
// parentheses where it has any, so tests can assert on which effects an apply or load asked for.
class RecordingEffects : public SettingsSideEffects {
 public:
  std::vector<std::string> calls;
  // The answer ConfirmRestartNetwork returns to the code under test; it is true unless a test
  // changes it.
  bool confirm_restart = true;

  // Counts entries equal to the name or starting with the name and an open parenthesis, so
  // Count("SetPcInfo") matches "SetPcInfo(9595)", but a bare prefix such as "Menu" does not match
  // "MenuMarkLan".
  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
      // Calling rfind at position 0 works as a starts-with test.
      return call == name || call.rfind(name + "(", 0) == 0;
    }));
  }
  // Unlike Count, Has needs the exact string, arguments included.
  bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

  void RestartNetwork() override { calls.push_back("RestartNetwork"); }
  void SetPcInfo(const TPcSettingValues& pc) override { calls.push_back("SetPcInfo(" + pc.LanPort + ")"); }
  void UpgradeCloudInfo() override { calls.push_back("UpgradeCloudInfo"); }
  void NetworkMenuAddAccount(const std::string& name) override { calls.push_back("MenuAddAccount(" + name + ")"); }
  void NetworkMenuRemoveAccount(const std::string& name) override {
    calls.push_back("MenuRemoveAccount(" + name + ")");
  }
  void NetworkMenuAddInternet(const std::string& domain, const std::string& port) override {
    calls.push_back("MenuAddInternet(" + domain + ":" + port + ")");
  }
  void NetworkMenuRemoveInternet(const std::string& domain, const std::string& port) override {
    calls.push_back("MenuRemoveInternet(" + domain + ":" + port + ")");
  }
  void NetworkMenuMarkLan() override { calls.push_back("MenuMarkLan"); }
  void NetworkMenuMarkAccount(const std::string& name) override { calls.push_back("MenuMarkAccount(" + name + ")"); }
  void NetworkMenuMarkInternet(const std::string& domain, const std::string& port) override {
    calls.push_back("MenuMarkInternet(" + domain + ":" + port + ")");
  }
  bool ConfirmRestartNetwork(const std::string& question) override {
    // The question text is recorded as well, so a test can check which question was asked.
    calls.push_back("Confirm(" + question + ")");
    return confirm_restart;
  }
  void SetUploadThreads(int count) override { calls.push_back("UploadThreads(" + std::to_string(count) + ")"); }
  void SetDownloadThreads(int count) override {
    calls.push_back("DownloadThreads(" + std::to_string(count) + ")");
  }
  void LostConnScanNow() override { calls.push_back("LostConnScanNow"); }
  void ShowSyncTime(int minutes) override { calls.push_back("ShowSyncTime(" + std::to_string(minutes) + ")"); }
  void RefreshSyncTime() override { calls.push_back("RefreshSyncTime"); }
  void AddSharePath(const std::string& path) override { calls.push_back("AddSharePath(" + path + ")"); }
  void RemoveSharePath(const std::string& path) override { calls.push_back("RemoveSharePath(" + path + ")"); }
  void RefreshCloudNow() override { calls.push_back("RefreshCloudNow"); }
  void StartAtLogOn(bool on) override { calls.push_back(std::string("StartAtLogOn(") + (on ? "1" : "0") + ")"); }
};

class SettingsTest : public ::testing::Test {
 protected:
  // The cipher key and the data folder are set before Fresh builds the form, so that every load
  // and save in the test uses this private folder.
  void SetUp() override {
    data_folder_ = MakeTempFolder("hw-settings");
    MyEncrypt::SetCipherKey("test key");
    MyAppDataPath::Set(data_folder_.string(), false);
    MyComputerID::ResetForTests();
    Fresh();
  }

  void TearDown() override {
    // The global mode pointer is cleared before the fixture and its mode_ holder are destroyed.
    frm_.reset();
    records_.reset();
    NetworkModeInfo = nullptr;
    MyComputerID::ResetForTests();
    // Removal errors are ignored, so cleaning up can never fail a test.
    std::error_code ignored;
    std::filesystem::remove_all(data_folder_, ignored);
  }

  // A new run of the program on the same data folder.
  void Fresh() {
    // Simulates a restart of the program on the same folder. The old form and records are
    // replaced, the holder is set back to LAN mode and bound to the global pointer, and the call
    // log is emptied, all before the new form receives the effects object.
    frm_.reset();
    records_.reset();
    records_.emplace();
    mode_.set(TLanNetworkMode{});
    NetworkModeInfo = &mode_;
    effects_.calls.clear();
    frm_.emplace(effects_);
  }

  std::string IniPath() const { return MyIniFile::getIniFilePath(); }
  std::string DataFolder() const { return MyAppDataPath::get(); }

  // Binary mode writes the text byte for byte, without newline translation, and overwrites any
  // earlier file.
  void WriteIni(const std::string& text) const { std::ofstream(IniPath(), std::ios::binary) << text; }

  std::string ReadIni() const {
    std::ifstream in(IniPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  bool IniHasLine(const std::string& line) const {
    std::istringstream lines(ReadIni());
    for (std::string l; std::getline(lines, l);) {
      // Dropping a trailing carriage return lets a line match whether the file uses LF or CRLF
      // line endings.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (l == line) return true;
    }
    return false;
  }

  TfrmSetting& Frm() { return *frm_; }
  TSettingForm& Form() { return frm_->Form; }
  TSettingRecords& Records() { return *records_; }

  std::filesystem::path data_folder_;
  std::optional<TSettingRecords> records_;
  TNetworkModeHolder mode_;
  RecordingEffects effects_;
  // frm_ is declared last, so it is destroyed first, before the effects object and the records it
  // was built alongside.
  std::optional<TfrmSetting> frm_;
};

}  // namespace hw::testing_support
