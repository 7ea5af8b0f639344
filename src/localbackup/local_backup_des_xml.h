// Persistence commands of the local-backup destinations (area "mdti", list
// "dtl"). They run on the save thread, posted through MyLocalBackupDesXmlWrite.
#pragma once

#include <string>

#include "core/change_queue/change_info.h"

namespace hw {

// Stores a destination, unless one with that path is stored already.
class TLocalBackupDesAddXml : public TChangeInfo {
 public:
  TLocalBackupDesAddXml(std::string full_path, bool is_enable)
      : FullPath(std::move(full_path)), IsEnable(is_enable) {}
  void Update() override;

 private:
  std::string FullPath;
  bool IsEnable;
};

// Records that the default destination has been created, so it is made only once.
class TLocalBackupDesDisableDefaultPathXml : public TChangeInfo {
 public:
  void Update() override;
};

}  // namespace hw
