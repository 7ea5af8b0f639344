// The backup items in the state file (area "mbi", list "bph"): lookups and the
// XML commands that keep the stored items, trees and copies in step with the
// model. The commands run on the save thread, posted through MyBackupXmlWrite;
// the lookups belong to whoever holds the document. Not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/change_queue/change_info.h"
#include "core/util/date_time.h"

namespace hw {

namespace BackupXmlName {
inline constexpr const char* FullPath = "fp";
inline constexpr const char* PathType = "pt";
inline constexpr const char* CopyCount = "cc";
inline constexpr const char* IsEncrypt = "ie";
inline constexpr const char* Password = "pw";
inline constexpr const char* PasswordHint = "pwh";
inline constexpr const char* FileSize = "fs";
inline constexpr const char* PathFileCount = "pfc";
inline constexpr const char* RootFolder = "bf";
inline constexpr const char* FileList = "bfl";
inline constexpr const char* FolderList = "bfdl";
inline constexpr const char* FileName = "fn";
inline constexpr const char* LastWriteTime = "lwt";
inline constexpr const char* CopyList = "bcl";
inline constexpr const char* CopyOwner = "co";
inline constexpr const char* CopyStatus = "cs";
inline constexpr const char* Position = "pt";  // in a copy entry; "pt" of an item is its path type
}  // namespace BackupXmlName

namespace BackupXmlText {
std::string Bool(bool value);  // "-1" or "0"
bool ReadBool(std::string_view text);
std::string Time(DateTime time);  // the day count, "." as decimal separator
}  // namespace BackupXmlText

namespace BackupXmlRead {
// The item entry whose "fp" equals or contains `path`, the longest such.
pugi::xml_node ReadBackupPath(std::string_view path);
pugi::xml_node ReadBackupFolder(bool create, std::string_view folder_path);
pugi::xml_node ReadBackupFile(bool create, std::string_view file_path);
// The copy list of an existing file entry.
pugi::xml_node ReadBackupCopy(std::string_view file_path);
}  // namespace BackupXmlRead

class TBackupXmlChange : public TChangeInfo {
 public:
  void Update() final;

 protected:
  virtual void Write() = 0;
};

class TBackupPathAddXml : public TBackupXmlChange {
 public:
  TBackupPathAddXml(std::string full_path, std::string path_type, bool is_encrypt, std::string password,
                    std::string password_hint, int copy_count)
      : FullPath(std::move(full_path)), PathType(std::move(path_type)), IsEncrypt(is_encrypt),
        Password(std::move(password)), PasswordHint(std::move(password_hint)), CopyCount(copy_count) {}
  std::string FullPath;
  std::string PathType;
  bool IsEncrypt;
  std::string Password;
  std::string PasswordHint;
  int CopyCount;

 protected:
  void Write() override;
};

class TBackupPathRemoveXml : public TBackupXmlChange {
 public:
  explicit TBackupPathRemoveXml(std::string full_path) : FullPath(std::move(full_path)) {}
  std::string FullPath;

 protected:
  void Write() override;
};

class TBackupPathCopyCountXml : public TBackupXmlChange {
 public:
  TBackupPathCopyCountXml(std::string full_path, int copy_count)
      : FullPath(std::move(full_path)), CopyCount(copy_count) {}
  std::string FullPath;
  int CopyCount;

 protected:
  void Write() override;
};

class TBackupPathFolderSpaceXml : public TBackupXmlChange {
 public:
  TBackupPathFolderSpaceXml(std::string full_path, std::int64_t folder_space, std::int32_t file_count)
      : FullPath(std::move(full_path)), FolderSpace(folder_space), FileCount(file_count) {}
  std::string FullPath;
  std::int64_t FolderSpace;
  std::int32_t FileCount;

 protected:
  void Write() override;
};

class TBackupFileAddXml : public TBackupXmlChange {
 public:
  TBackupFileAddXml(std::string full_path, bool is_folder, std::int64_t file_size, DateTime last_write_time)
      : FullPath(std::move(full_path)), IsFolder(is_folder), FileSize(file_size), LastWriteTime(last_write_time) {}
  std::string FullPath;
  bool IsFolder;
  std::int64_t FileSize;
  DateTime LastWriteTime;

 protected:
  void Write() override;
};

class TBackupFileRemoveXml : public TBackupXmlChange {
 public:
  explicit TBackupFileRemoveXml(std::string full_path) : FullPath(std::move(full_path)) {}
  std::string FullPath;

 protected:
  void Write() override;
};

class TBackupCopyAddXml : public TBackupXmlChange {
 public:
  TBackupCopyAddXml(std::string file_path, std::string copy_owner, std::string copy_status)
      : FilePath(std::move(file_path)), CopyOwner(std::move(copy_owner)), CopyStatus(std::move(copy_status)) {}
  std::string FilePath;
  std::string CopyOwner;
  std::string CopyStatus;

 protected:
  void Write() override;
  pugi::xml_node WriteCopy();
};

class TBackupOfflineCopyAddXml : public TBackupCopyAddXml {
 public:
  TBackupOfflineCopyAddXml(std::string file_path, std::string copy_owner, std::string copy_status,
                           std::int64_t position)
      : TBackupCopyAddXml(std::move(file_path), std::move(copy_owner), std::move(copy_status)), Position(position) {}
  std::int64_t Position;

 protected:
  void Write() override;
};

class TBackupCopyRemoveXml : public TBackupXmlChange {
 public:
  TBackupCopyRemoveXml(std::string file_path, std::string copy_owner)
      : FilePath(std::move(file_path)), CopyOwner(std::move(copy_owner)) {}
  std::string FilePath;
  std::string CopyOwner;

 protected:
  void Write() override;
};

// Removes one holder's copy entries from every file at or below FilePath.
class TBackupFolderCopyRemoveXml : public TBackupXmlChange {
 public:
  TBackupFolderCopyRemoveXml(std::string file_path, std::string copy_owner)
      : FilePath(std::move(file_path)), CopyOwner(std::move(copy_owner)) {}
  std::string FilePath;
  std::string CopyOwner;

 protected:
  void Write() override;
};

}  // namespace hw
