// MyComputerID: this computer's ID, the PcID every peer knows it by: 12
// upper-case hex digits, made once and kept enciphered in the settings file
// (section "Hoardwell", key "ComputerID"), then never changed. Cached once per
// process. Thread-safe; reads and writes the settings file under
// LockSettingsFile(), so it must not be called while that lock is held.
#pragma once

#include <string>

namespace hw::MyComputerID {

// The stored ID; on first use (or when the stored one is not a valid ID) a
// new one is made, stored and returned. An instance with a data folder of its
// own gets an ID derived from the adapter address and that folder, so several
// instances on one machine stay distinct and keep their IDs.
std::string get();

// Forgets the cached ID so that the next get() reads the settings file again.
void ResetForTests();

// Whether `id` has the form of a computer ID.
bool IsValidID(const std::string& id);

// The ID a new installation takes: the adapter address for the default data
// folder, the first 12 hex digits of MD5(adapter address + data folder) for
// another one; an empty adapter address gives an empty result (no basis).
std::string MakeIDFrom(const std::string& mac, const std::string& data_folder, bool is_default_folder);

}  // namespace hw::MyComputerID
