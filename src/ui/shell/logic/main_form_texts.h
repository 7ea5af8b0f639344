// The fixed texts of the main window: page and tool-bar captions, status bar
// start texts, tab hints, empty-view hints and the confirmations it asks.
// Constants only; thread-safe.
#pragma once

#include <array>
#include <string>

namespace hw::MainFormText {

inline constexpr const char* kAppName = "Hoardwell";
inline constexpr const char* kTrayHint = "Hoardwell";
inline constexpr const char* kTrayRestore = "Restore";
inline constexpr const char* kTrayExit = "Exit";

// Tool bar captions.
inline constexpr const char* kBackup = "Backup";
inline constexpr const char* kRestore = "Restore";
inline constexpr const char* kFileSearch = "File Search";
inline constexpr const char* kFileTransfer = "File Transfer";
inline constexpr const char* kFileSharing = "File Sharing";
inline constexpr const char* kCloudStatus = "Cloud Status";
inline constexpr const char* kTransferStatus = "Transfer Status";
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kRemoteNetwork = "Remote Network";
inline constexpr const char* kHelp = "Help";
inline constexpr const char* kExit = "Exit";

// Help menu.
inline constexpr const char* kCheckForUpdates = "Check For Updates";
inline constexpr const char* kOnlineManual = "Online Manual";
inline constexpr const char* kContactUs = "Contact Us";
inline constexpr const char* kHomePage = "Home Page";
inline constexpr const char* kAbout = "About";
inline constexpr const char* kLog = "Log";

// Tabs of the backup and file transfer pages.
inline constexpr const char* kBackupNetworkTab = "Backup to Network";
inline constexpr const char* kBackupLocalTab = "Backup to Local or Shared Folders";
inline constexpr const char* kBackupNetworkHint = "Backup between computers, remote backup, internal cloud backup";
inline constexpr const char* kBackupLocalHint =
    "Backup to another computer's shared folders, my local folders, USB, and external hard drives";

// Status bar start texts, left to right.
inline constexpr const char* kModeLan = "LAN";
inline constexpr const char* kModeStandard = "Remote ( Standard )";
inline constexpr const char* kModeAdvance = "Remote ( Advanced )";
inline constexpr const char* kZeroSpeed = "0 B/S";
inline constexpr const char* kNoSyncTime = "N/A";
inline constexpr const char* kNotConnected = "Not Connected";

// Hints of empty views.
inline constexpr const char* kDropHint = "Drag and drop files or folders here from Windows Explorer";
inline constexpr const char* kDropFolderHint = "Drag and drop folders here from Windows Explorer";
inline constexpr const char* kNoSharedComputers = "No shared files and folders on peer computers.";
inline constexpr const char* kMultiSelectHint1 = "MultiSelect computers by entering";
inline constexpr const char* kMultiSelectHint2 = "ctrl";
inline constexpr const char* kMultiSelectHint3 = "Key.";

// Confirmations and warnings.
inline constexpr const char* kConfirmRemoveItem = "Are you sure to remove this backup item?";
inline constexpr const char* kConfirmRemoveAllItems = "Are you sure to remove all backup items?";
inline constexpr const char* kConfirmRemove = "Are you sure to remove?";
inline constexpr const char* kConfirmExit = "Are you sure to exit?";
inline constexpr const char* kSelectBackupFolder = "Select your backup folder";
inline constexpr const char* kSelectDestinationFolder = "Select your destination folder";
inline constexpr const char* kSelectSaveFolder = "Select a folder to save the file.";

// "Failed to add This <path>, which has been existed in you backup items".
std::string getBackupExistedWarning(const std::string& path);

// The status bar's network mode text for the stored mode word ("Local",
// "Standard", "Advance"); anything else reads as the LAN mode.
std::string getNetworkModeText(const std::string& mode_word);

// Search form start values.
inline constexpr const char* kAllComputers = "All Computers";
inline constexpr std::array<const char*, 3> kSearchFileTypes = {"All Types", "Source File", "Backup Copy"};
inline constexpr const char* kEmptyCloudChart = "0 B Cloud Total Space";

}  // namespace hw::MainFormText
