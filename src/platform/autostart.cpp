#include "platform/autostart.h"

#include "platform/file_system.h"

namespace hw::platform {
namespace {

std::string EntryFolder(const std::string& config_folder) { return config_folder + "/autostart"; }

std::string EntryPath(const std::string& config_folder) {
  return EntryFolder(config_folder) + "/hoardwell.desktop";
}

// The program as one quoted argument of an Exec value. Exec is unquoted by two
// rules applied in turn (string escapes first, then argument quoting), so the
// quoting is built first and the string escapes are applied over it; "%" starts
// a field code and is doubled.
std::string QuotedExecArgument(const std::string& program) {
  std::string quoted = "\"";
  for (const char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  std::string escaped;
  for (const char c : quoted) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\n': escaped += "\\n"; break;
      case '\t': escaped += "\\t"; break;
      case '\r': escaped += "\\r"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace

bool SetStartAtLogOn(bool on, const std::string& exe, const std::string& config_folder) {
  if (!on) return RemoveFile(EntryPath(config_folder)) || !PathExists(EntryPath(config_folder));
  if (exe.empty() || !MakeDirectories(EntryFolder(config_folder), 0700)) return false;
  const std::string entry =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Hoardwell\n"
      "Exec=" + QuotedExecArgument(exe) + " h\n"
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n";
  return AtomicReplaceFile(EntryPath(config_folder), entry, 0644);
}

bool IsStartAtLogOn(const std::string& config_folder) {
  return PathExists(EntryPath(config_folder));
}

}  // namespace hw::platform
