/*
 * Produces this computer's ID once per process. get() takes the cache mutex, and on a miss
 * ReadOrMakeID reads the enciphered stored value under the settings-file lock and keeps it if
 * IsValidID accepts it. Otherwise it derives an ID with MakeIDFrom from the first adapter address
 * and the data folder, falls back to random hex digits, and tries to store the result. The cache
 * mutex is always taken before the file lock.
 */
#include "core/settings/computer_id.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>

#include "core/settings/settings_file.h"
#include "core/util/app_paths.h"
#include "core/util/encrypt.h"
#include "core/util/net_identity.h"

namespace hw::MyComputerID {

namespace {

constexpr std::size_t kIDLength = 12;
constexpr const char* kSection = "Hoardwell";
constexpr const char* kKey = "ComputerID";

struct Cache {
  std::mutex mutex;
  std::optional<std::string> id;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::string RandomID() {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  // Each of the 12 positions draws an independent digit 0..15, so a random ID always passes
  // IsValidID.
  for (std::size_t i = 0; i < kIDLength; ++i) id.push_back(kHex[digit(device)]);
  return id;
}

std::string ReadOrMakeID() {
  auto file_lock = LockSettingsFile();
  TSettingsIni ini(MyIniFile::getIniFilePath());
  std::string stored = ini.ReadEncrypted(kSection, kKey);
  if (IsValidID(stored)) return stored;

  std::string id = MakeIDFrom(MyMacAddress::getFirstStr(), MyAppDataPath::get(), MyAppDataPath::IsDefault());
  // An empty adapter address gives no basis, so random digits keep the ID's form.
  if (id.empty()) id = RandomID();
  try {
    ini.WriteEncrypted(kSection, kKey, id);
    ini.Save();
  } catch (const std::exception&) {
    // Without a cipher key the ID is not stored in clear; this run keeps it.
  }
  return id;
}

}  // namespace

bool IsValidID(const std::string& id) {
  return id.size() == kIDLength && std::all_of(id.begin(), id.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
         });
}

std::string MakeIDFrom(const std::string& mac, const std::string& data_folder, bool is_default_folder) {
  if (mac.empty()) return {};
  // For example, a 12-hex-digit address with the default folder is returned unchanged. Any other
  // folder, or an address of another form, is hashed together with the folder.
  if (is_default_folder && IsValidID(mac)) return mac;
  return MyEncrypt::Md5Hex(mac + data_folder).substr(0, kIDLength);
}

std::string get() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // The mutex is held through ReadOrMakeID, so two threads racing on a miss never make two
  // different IDs.
  if (!cache.id) cache.id = ReadOrMakeID();
  return *cache.id;
}

void ResetForTests() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.id.reset();
}

}  // namespace hw::MyComputerID
