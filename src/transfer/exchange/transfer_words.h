// The fixed words of file transfers: result texts that both ends send and show,
// file types, thread states and the roots of the transfer list. They travel on
// the wire and are stored, so their spelling is part of the protocol.
// Thread-safe (constants).
#pragma once

#include <string_view>

namespace hw::TransferWords {

inline constexpr std::string_view kOK = "OK";
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kLostConnection = "Lost Connection";
inline constexpr std::string_view kDownloadFileExists = "Download file exists";
inline constexpr std::string_view kDownloadSpaceInsufficient = "Download file space insufficient";
inline constexpr std::string_view kDownloadNotExist = "Download file dose not exist";
inline constexpr std::string_view kDownloadChanged = "Download file has changed";
inline constexpr std::string_view kDownloadCreateFolderError = "Download file create folder error";
inline constexpr std::string_view kDownloadWriteError = "Download file write error";
inline constexpr std::string_view kUploadNotExist = "Upload file dose not exist";
inline constexpr std::string_view kUploadChanged = "Upload file has changed";
inline constexpr std::string_view kUploadReadError = "Upload file read error";
inline constexpr std::string_view kRemoteBackupForbidden = "Remote backup forbidden";
inline constexpr std::string_view kBackupItemNotExist = "Backup Item Not Exist";
inline constexpr std::string_view kDownloadItemNotExist = "Download Item not Exist";

// File types of a transfer (what the list shows and what picks the handler).
inline constexpr std::string_view kTypeBackup = "Backup";
inline constexpr std::string_view kTypeTransfer = "Transfer";
inline constexpr std::string_view kTypeSearch = "Search";
inline constexpr std::string_view kTypeRestore = "Restore";
inline constexpr std::string_view kTypeShare = "Share";

// Transfer thread states.
inline constexpr std::string_view kThreadRun = "Run";
inline constexpr std::string_view kThreadExit = "Exit";
inline constexpr std::string_view kThreadDelete = "Delete";

// Row statuses.
inline constexpr std::string_view kStatusWaiting = "Waiting";
inline constexpr std::string_view kStatusOffline = "Offline";
inline constexpr std::string_view kStatusBusy = "Busy";
inline constexpr std::string_view kStatusLoading = "Loading";

// Connection types of the data connections.
inline constexpr std::string_view kConnUploadFile = "UploadFile";
inline constexpr std::string_view kConnDownloadFile = "DownloadFile";

}  // namespace hw::TransferWords
