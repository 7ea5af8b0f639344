// Backup snapshot records: like the plain snapshot, and each file also carries
// who holds a copy of it and the copy's status. TTempBackupRootFileInfo marks
// a snapshot of a backup item itself (IsRootItem()). Value types; not thread-safe.
#pragma once

#include <string>
#include <utility>

#include "core/file_tree/file_base_info.h"
#include "core/file_tree/string_dictionary.h"

namespace hw {

struct TTempCopyInfo {
  std::string CopyOwner;  // computer ID of the holder
  std::string Status;     // the copy's status word

  TTempCopyInfo() = default;
  TTempCopyInfo(std::string owner, std::string status)
      : CopyOwner(std::move(owner)), Status(std::move(status)) {}
};

struct TTempBackupFileInfo : TFileBaseInfo {
  TStringDictionary<TTempCopyInfo> TempCopyHash;  // keyed by CopyOwner

  TTempBackupFileInfo() = default;
  // Copies the entry; the copy map starts empty.
  explicit TTempBackupFileInfo(const TFileBaseInfo& entry) : TFileBaseInfo(entry) {}

  void AddCopy(const std::string& owner, const std::string& status) {
    TempCopyHash.Put(owner, TTempCopyInfo(owner, status));
  }
};

class TTempBackupFolderInfo : public TFileBaseInfo {
 public:
  TStringDictionary<TTempBackupFileInfo> TempBackupFileHash;
  TStringDictionary<TTempBackupFolderInfo> TempBackupFolderHash;

  TTempBackupFolderInfo() = default;
  explicit TTempBackupFolderInfo(const TFileBaseInfo& entry) : TFileBaseInfo(entry) {}

  bool IsRootItem() const { return is_root_item_; }

 protected:
  bool is_root_item_ = false;
};

class TTempBackupRootFileInfo : public TTempBackupFolderInfo {
 public:
  TTempBackupRootFileInfo() { is_root_item_ = true; }
  explicit TTempBackupRootFileInfo(const TFileBaseInfo& entry) : TTempBackupFolderInfo(entry) {
    is_root_item_ = true;
  }
};

}  // namespace hw
