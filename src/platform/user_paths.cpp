/*
 * Works out the program's per-user folders from the environment and the executable's path from the
 * /proc/self/exe link. An environment folder counts only when it is absolute. The home folder
 * falls back to the password entry of the real user id. Every folder it returns has its trailing
 * slashes removed.
 */
#include "platform/user_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace hw::platform {
namespace {

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Relative values are invalid for the base folder variables and are ignored.
std::string AbsoluteEnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return WithoutTrailingSlashes(value);
}

std::string HomeFolder() {
  std::string home = AbsoluteEnvironmentPath("HOME");
  if (!home.empty()) return home;
  // getpwuid_r stores the entry's strings in this buffer. If 16384 bytes are too few, the call
  // fails and no home is found.
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return WithoutTrailingSlashes(found->pw_dir);
  }
  // With no home at all, Below("", ".config") yields "/.config".
  return {};
}

// "/" plus a relative part, without doubling the slash when home is "/".
std::string Below(const std::string& folder, const std::string& relative) {
  return (folder == "/" ? std::string() : folder) + "/" + relative;
}

}  // namespace

std::string DefaultDataFolder() {
  const std::string data_home = AbsoluteEnvironmentPath("XDG_DATA_HOME");
  if (!data_home.empty()) return Below(data_home, "Hoardwell");
  return Below(HomeFolder(), ".local/share/Hoardwell");
}

std::string UserConfigFolder() {
  const std::string config_home = AbsoluteEnvironmentPath("XDG_CONFIG_HOME");
  if (!config_home.empty()) return config_home;
  return Below(HomeFolder(), ".config");
}

std::string ExecutablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    // readlink does not add a terminator. A length equal to the buffer size may be cut short, so
    // the buffer doubles (4096, then 8192, and so on) until the path fits.
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace hw::platform
