// The application core: every long-lived object of the program, built in a
// fixed order of fourteen steps and stopped and freed in a fixed order of
// fourteen steps of its own. Created and freed on the main (interface) thread.
#pragma once

#include <memory>
#include <vector>

#include "app/app_context.h"
#include "core/change_queue/face_sink.h"
#include "app/core_settings_effects.h"

namespace hw {

class TSettingRecords;
class TfrmSetting;
class TXmlDocSaveThread;
class TMyChildXmlChange;
class TMyFaceChange;
class TMyChildFaceChange;
class TNetworkModeHolder;
class TMyXmlReadThread;
class TNetworkObjects;
class TNetworkBackupObjects;
class TCloudObjects;
class TTransferJobObjects;
class TTransferEngineObjects;
class TTransferBackupHooks;

class THoardwell {
 public:
  explicit THoardwell(AppContext& context);  // the creation steps
  ~THoardwell();                             // the shutdown steps, ending with the final save
  THoardwell(const THoardwell&) = delete;
  THoardwell& operator=(const THoardwell&) = delete;

  // The settings form the settings dialog edits; lives as long as the core.
  TfrmSetting& SettingForm() { return *setting_form_; }

 private:
  friend class THoardwellCreate;
  friend class THoardwellDestory;

  AppContext& context_;
  std::unique_ptr<TSettingRecords> settings_;                    // step 1
  std::unique_ptr<TXmlDocSaveThread> xml_save_;                  // step 2
  std::vector<std::unique_ptr<TMyChildXmlChange>> xml_fronts_;   // step 2
  HeadlessFaceSink face_sink_;                                   // step 3
  std::unique_ptr<TMyFaceChange> face_change_;                   // step 3
  std::vector<std::unique_ptr<TMyChildFaceChange>> face_fronts_; // step 3
  std::unique_ptr<TNetworkBackupObjects> backup_;                // step 4
  std::unique_ptr<TCloudObjects> cloud_;                         // step 6
  std::unique_ptr<TTransferJobObjects> transfer_jobs_;           // step 7
  std::unique_ptr<TTransferEngineObjects> transfer_engine_;      // step 7
  std::unique_ptr<TTransferBackupHooks> transfer_backup_hooks_;  // step 7
  std::unique_ptr<TNetworkModeHolder> network_mode_;             // step 11
  std::unique_ptr<TNetworkObjects> network_;                     // step 11
  TCoreSettingsEffects settings_effects_;                        // step 12
  std::unique_ptr<TfrmSetting> setting_form_;                    // step 12
  std::unique_ptr<TMyXmlReadThread> xml_read_;                   // step 14
};

}  // namespace hw
