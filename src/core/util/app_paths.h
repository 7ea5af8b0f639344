// Places of the program's own files: the data folder of this instance (settings
// file, state file, Log/, ...), the base of the default folders, and the day log.
// The data folder is process-wide: set once at start, before other threads run.
// Thread-safe.
#pragma once

#include <string>

#include "core/util/date_time.h"

namespace hw::MyAppDataPath {

// Makes `folder` the data folder, creating it with mode 0700. `is_default` tells
// whether it is the per-user default folder rather than one given at start.
// False if the folder cannot be created (it is set all the same).
bool Set(const std::string& folder, bool is_default);

// The data folder with a trailing "/". Before Set: the per-user default folder.
std::string get();

bool IsDefault();

// Where default folders such as "Hoardwell.Backup" go, with a trailing "/": the
// root of the biggest fixed disk when the data folder is the default one and
// that root is writable; otherwise the data folder itself, so instances with
// data folders of their own never share default folders.
std::string getDefaultFolderBase();

}  // namespace hw::MyAppDataPath

namespace hw::MyIniFile {

// The settings file: data folder + "HoardwellConfig.dat".
std::string getIniFilePath();

}  // namespace hw::MyIniFile

namespace hw {

// Appends "yyyy-mm-dd hh:nn:ss   text" and an empty line to the day log
// "Log/Log.yyyymmdd.txt" in the data folder (UTC). Errors are ignored.
void WriteLog(const std::string& text);
void WriteLog(const std::string& text, DateTime now);

}  // namespace hw
