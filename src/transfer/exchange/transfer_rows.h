// The transfer list and speed counters as the transfer handlers use them: rows
// added, removed and updated under the eight roots, and every moved byte
// counted for the status bar. Posts to the face side; a missing face side
// (tests, shutdown) drops the update. Thread-safe.
#pragma once

#include <cstdint>
#include <string>

#include "transfer/exchange/transfer_progress.h"

namespace hw::TransferRows {

inline constexpr const char* kDownPend = "DownPend";
inline constexpr const char* kUpPend = "UpPend";
inline constexpr const char* kDownLoading = "DownLoading";
inline constexpr const char* kUpLoading = "UpLoading";
inline constexpr const char* kDownLoaded = "DownLoaded";
inline constexpr const char* kUpLoaded = "UpLoaded";
inline constexpr const char* kDownError = "DownError";
inline constexpr const char* kUpError = "UpError";

struct TRow {
  std::string RootID;
  std::string PcID;
  std::string FilePath;
  std::int64_t FileSize = 0;
  std::int64_t Position = 0;
  std::string FileType;
  std::string Status;
  bool IsMD5 = false;
};

void AddRow(const TRow& row);
void RemoveRow(const std::string& root_id, const std::string& pc_id, const std::string& file_path);
void Loading(const std::string& root_id, const std::string& pc_id, const std::string& file_path,
             const TTransferProgressReport& report);
void Loaded(const std::string& root_id, const std::string& pc_id, const std::string& file_path,
            std::int64_t used_seconds, std::int64_t speed);

void AddUploadSpeed(std::int64_t bytes);
void AddDownloadSpeed(std::int64_t bytes);

}  // namespace hw::TransferRows
