// Plain one-level snapshot of a model folder: its files and its sub-folders
// (the sub-folder entries carry name, size and time only). A root-item
// snapshot is the same record with IsRootItem() set, made by
// TTempRootFileInfo; the mark survives copying into a TTempFolderInfo.
// Value types owned by the scanner that took them; not thread-safe.
#pragma once

#include "core/file_tree/file_base_info.h"
#include "core/file_tree/string_dictionary.h"

namespace hw {

struct TTempFileInfo : TFileBaseInfo {
  TTempFileInfo() = default;
  explicit TTempFileInfo(const TFileBaseInfo& entry) : TFileBaseInfo(entry) {}
};

class TTempFolderInfo : public TFileBaseInfo {
 public:
  TStringDictionary<TTempFileInfo> TempFileHash;
  TStringDictionary<TTempFolderInfo> TempFolderHash;

  TTempFolderInfo() = default;
  // Name, size and time of `entry`, empty maps.
  explicit TTempFolderInfo(const TFileBaseInfo& entry) : TFileBaseInfo(entry) {}

  // Whether the snapshotted folder is itself a root item of its model.
  bool IsRootItem() const { return is_root_item_; }

 protected:
  bool is_root_item_ = false;
};

class TTempRootFileInfo : public TTempFolderInfo {
 public:
  TTempRootFileInfo() { is_root_item_ = true; }
  explicit TTempRootFileInfo(const TFileBaseInfo& entry) : TTempFolderInfo(entry) {
    is_root_item_ = true;
  }
};

}  // namespace hw
