// Switching the network mode (NetworkModeInfo) and remembering the choice in
// section "NetworkMode" of the settings file. Thread-safe.
#pragma once

#include <string>

namespace hw {

inline constexpr const char* kNetworkModeSection = "NetworkMode";
inline constexpr const char* kSelectedModeKey = "SelectedMode";
inline constexpr const char* kSelectStrKey = "SelectStr";
inline constexpr const char* kSelectedModeLocal = "Local";
inline constexpr const char* kSelectedModeStandard = "Standard";
inline constexpr const char* kSelectedModeAdvance = "Advance";

namespace NetworkModeChangeUtil {

// Replace the mode in NetworkModeInfo.
void EnterLan();
void EnterStandard(const std::string& account_name, const std::string& password);
void EnterAdvance(const std::string& domain, const std::string& port);

// Write section "NetworkMode", keeping the rest of the file; false if the file
// could not be written.
bool SaveEnterLan();
bool SaveEnterStandard(const std::string& account_name);
bool SaveEnterAdvance(const std::string& domain, const std::string& port);

}  // namespace NetworkModeChangeUtil

}  // namespace hw
