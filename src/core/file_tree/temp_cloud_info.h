// Cloud snapshot records: like the plain snapshot, and each file also carries
// the status word of the kept copy. Value types; not thread-safe.
#pragma once

#include <string>
#include <utility>

#include "core/file_tree/file_base_info.h"
#include "core/file_tree/string_dictionary.h"

namespace hw {

struct TTempCloudFileInfo : TFileBaseInfo {
  std::string FileStatus;

  TTempCloudFileInfo() = default;
  explicit TTempCloudFileInfo(const TFileBaseInfo& entry) : TFileBaseInfo(entry) {}

  void SetFileStatus(std::string status) { FileStatus = std::move(status); }
};

class TTempCloudFolderInfo : public TFileBaseInfo {
 public:
  TStringDictionary<TTempCloudFileInfo> TempCloudFileHash;
  TStringDictionary<TTempCloudFolderInfo> TempCloudFolderHash;

  TTempCloudFolderInfo() = default;
  explicit TTempCloudFolderInfo(const TFileBaseInfo& entry) : TFileBaseInfo(entry) {}
};

}  // namespace hw
