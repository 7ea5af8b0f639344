// The receiving side of the three pending notices: a peer tells this computer
// that a copy is coming (a row under "DownPend", and the space it will take
// is counted in the registry) or that a file will be fetched from it (a row
// under "UpPend"). Notices from unknown computers or with bad fields are
// dropped. Thread-safe: message handlers call it from several threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace hw {

class TMyNetPcInfo;
class TMyJobFace;
class TPcAddDownPendBackupFileMsg;
class TPcAddUpPendFileMsg;

class TPcAddPendHandling {
 public:
  // Longest path a notice may carry, in bytes.
  static constexpr std::size_t kMaxPathBytes = 8192;

  // Both must outlive the handling (and, once registered, its handlers).
  TPcAddPendHandling(TMyNetPcInfo& registry, TMyJobFace& face) : registry_(registry), face_(face) {}
  ~TPcAddPendHandling();

  void RegisterHandlers();
  void UnregisterHandlers();

  // False when the notice was dropped.
  bool HandleDownBackup(const TPcAddDownPendBackupFileMsg& msg);
  // `file_type` is "Search" or "Restore".
  bool HandleUpPend(const TPcAddUpPendFileMsg& msg, const std::string& file_type);

 private:
  bool IsKnownPc(const std::string& pc_id) const;
  void AddRow(const std::string& root_id, const std::string& pc_id, const std::string& path,
              std::int64_t file_size, std::int64_t position, const std::string& file_type);

  TMyNetPcInfo& registry_;
  TMyJobFace& face_;
  bool registered_ = false;
};

}  // namespace hw
