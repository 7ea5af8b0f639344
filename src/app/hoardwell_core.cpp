#include "app/hoardwell_core.h"

#include "app/network_objects.h"
#include "app/transfer_backup_hooks.h"
#include "backup/backup_area_hooks.h"
#include "cloud/cloud_area_hooks.h"
#include "cloud/cloud_objects.h"
#include "transfer/engine/transfer_engine_objects.h"
#include "transfer/job/transfer_job_objects.h"
#include "ui/model/transfer_speed_face_commands.h"
#include "app/xml_read_thread.h"
#include "backup/network_backup_objects.h"
#include "core/fronts/core_fronts.h"
#include "core/process/process_flags.h"
#include "core/settings/computer_id.h"
#include "core/settings/network_mode.h"
#include "core/settings/frm_setting.h"
#include "core/settings/settings_singletons.h"
#include "core/xml_store/xml_doc_save_thread.h"
#include "core/xml_store/xml_util.h"
#include "net/route/my_client.h"

namespace hw {

namespace {

// The words the settings file and "ctl status" use for the network mode.
std::string NetworkModeWord(const TNetworkModeInfo& mode) {
  switch (mode.index()) {
    case 1: return "Standard";
    case 2: return "Advance";
    default: return "Local";
  }
}

// The cloud store tells the group at once when the space it offers changed.
class TCoreCloudHooks : public CloudAreaHooks {
 public:
  void UsedSpaceChanged() override {
    if (MyClient != nullptr) MyClient->UpgradeCloudInfo();
  }
};

}  // namespace

// Builds the core. Steps whose objects belong to areas not in this build yet
// are kept in their place, so each area slots in where it belongs.
class THoardwellCreate {
 public:
  explicit THoardwellCreate(THoardwell& core) : core_(core) {}

  void Update() {
    CreateSettingRecords();   // 1
    CreatePersistence();      // 2
    CreateFace();             // 3
    CreateNetworkBackup();    // 4: items, scanner, scheduled backup, board (copy consistency and watcher join there)
    // 5: local backup (sources, destinations, watchers, engine, status display)
    CreateCloud();            // 6: cloud storage (store; remove notices, scanner, online check join here)
    CreateTransfer();         // 7: transfer (jobs, upload, download; the backup job scanner is in step 4's objects)
    // 8: search and restore
    // 9: file send
    // 10: file share
    CreateNetwork();          // 11
    LoadSettings();           // 12
    OpenControls();           // 13: network backup's (the other areas' join here)
    StartLoader();            // 14
  }

 private:
  void CreateSettingRecords() { core_.settings_ = std::make_unique<TSettingRecords>(); }

  void CreatePersistence() {
    // Held until the loader has read the state file.
    core_.xml_save_ = std::make_unique<TXmlDocSaveThread>(MyXmlUtil::getXmlPath());
    MyXmlSave = core_.xml_save_.get();
    for (TMyChildXmlChange** front : XmlFrontSlots()) {
      core_.xml_fronts_.push_back(std::make_unique<TMyChildXmlChange>(*core_.xml_save_));
      *front = core_.xml_fronts_.back().get();
    }
  }

  void CreateFace() {
    core_.face_change_ = std::make_unique<TMyFaceChange>(core_.face_sink_);
    MyFaceChange = core_.face_change_.get();
    for (TMyChildFaceChange** front : FaceFrontSlots()) {
      core_.face_fronts_.push_back(std::make_unique<TMyChildFaceChange>(*core_.face_change_));
      *front = core_.face_fronts_.back().get();
    }
    FaceMyPcID = MyComputerID::get();
  }

  void CreateNetworkBackup() { core_.backup_ = std::make_unique<TNetworkBackupObjects>(); }

  void CreateCloud() { core_.cloud_ = std::make_unique<TCloudObjects>(std::make_unique<TCoreCloudHooks>()); }

  void CreateTransfer() {
    core_.transfer_jobs_ = std::make_unique<TTransferJobObjects>();
    core_.transfer_engine_ = std::make_unique<TTransferEngineObjects>();
    core_.transfer_backup_hooks_ = std::make_unique<TTransferBackupHooks>();
    SetBackupAreaHooks(core_.transfer_backup_hooks_.get());
    TTransferEngineObjects* engine = core_.transfer_engine_.get();
    core_.settings_effects_.SetTransferThreadCounts([engine] { engine->ApplyThreadCounts(); });
  }

  void CreateNetwork() {
    core_.network_mode_ = std::make_unique<TNetworkModeHolder>();
    NetworkModeInfo = core_.network_mode_.get();
    TTransferEngineObjects* engine = core_.transfer_engine_.get();
    TTransferJobObjects* jobs = core_.transfer_jobs_.get();
    TNetworkAreaLinks links;
    links.UploadFile = [engine](platform::TcpSocket socket) { engine->AcceptUploadFileSocket(std::move(socket)); };
    links.DownloadFile = [engine](platform::TcpSocket socket) {
      engine->AcceptDownloadFileSocket(std::move(socket));
    };
    links.TransferPcOnline = [jobs](const std::string& pc_id) { jobs->PcOnline(pc_id); };
    links.TransferPcOffline = [jobs](const std::string& pc_id) { jobs->PcOffline(pc_id); };
    core_.network_ = std::make_unique<TNetworkObjects>(std::move(links));
    TNetworkObjects* network = core_.network_.get();
    jobs->RegisterMsgHandlers();
    jobs->SetSpeedPoster(MakeStatusBarSpeedPoster(network->Views()));
    core_.context_.SetQuerySource([network, jobs](const std::string& what) {
      if (what == "status") return network->Status();
      if (what == "peers") return network->Peers();
      if (what == "transfers") return control::Json(jobs->Transfers());
      return control::Json();
    });
  }

  void LoadSettings() {
    core_.setting_form_ = std::make_unique<TfrmSetting>(core_.settings_effects_);
    core_.setting_form_->LoadAtStartup();
    const auto pc = PcSettingInfo->get();
    core_.context_.SetIdentity(
        {MyComputerID::get(), pc.PcName, NetworkModeWord(NetworkModeInfo->get())});
  }

  void OpenControls() { core_.backup_->OpenControl(); }

  void StartLoader() {
    core_.context_.status.Set(AppState::Loading);
    TNetworkObjects* network = core_.network_.get();
    core_.xml_read_ = std::make_unique<TMyXmlReadThread>(core_.context_, *core_.xml_save_,
                                                         TMyXmlReadThread::DefaultReaders(),
                                                         [network] { network->StartNetwork(); });
    core_.xml_read_->Start();
  }

  THoardwell& core_;
};

// Stops everything first, frees the models next, the face side after them and
// the save thread last, which makes the final save.
class THoardwellDestory {
 public:
  explicit THoardwellDestory(THoardwell& core) : core_(core) {}

  void Update() {
    core_.xml_read_.reset();  // 1: stops between readers
    core_.backup_->CloseControl();  // 2: the area controls (network backup's so far)
    StopActivity();           // 3
    FreeNetwork();            // 4
    FreeTransfer();           // 7
    FreeCloud();              // 6
    // 5, 8 to 10: the other areas' models, scanners and pools
    core_.backup_.reset();    // 11: network backup
    FreeFace();               // 12
    FreePersistence();        // 13: the final save
    FreeSettingRecords();     // 14
  }

 private:
  void StopActivity() {
    core_.context_.SetQuerySource(nullptr);
    IsSocketStop = true;
    core_.network_->StopActivity();
    // No face command runs from here on; the ones still queued are freed in step 12.
    core_.face_change_->ClearThread();
    // Transfers end first: they read sources and write copies for the models below.
    core_.transfer_engine_->Stop();
    core_.transfer_jobs_->Stop();
    core_.cloud_->Stop();
    core_.backup_->StopActivity();
  }

  void FreeTransfer() {
    SetBackupAreaHooks(nullptr);
    core_.transfer_backup_hooks_.reset();
    core_.transfer_engine_.reset();
    core_.transfer_jobs_.reset();
  }

  void FreeCloud() { core_.cloud_.reset(); }

  void FreeNetwork() {
    core_.network_.reset();
    NetworkModeInfo = nullptr;
    core_.network_mode_.reset();
  }

  void FreeFace() {
    for (TMyChildFaceChange** front : FaceFrontSlots()) {
      *front = nullptr;
    }
    core_.face_fronts_.clear();
    MyFaceChange = nullptr;
    core_.face_change_.reset();
  }

  void FreePersistence() {
    for (TMyChildXmlChange** front : XmlFrontSlots()) {
      *front = nullptr;
    }
    core_.xml_fronts_.clear();
    MyXmlSave = nullptr;
    core_.xml_save_.reset();
  }

  void FreeSettingRecords() {
    core_.setting_form_.reset();
    core_.settings_.reset();
  }

  THoardwell& core_;
};

THoardwell::THoardwell(AppContext& context) : context_(context) {
  THoardwellCreate(*this).Update();
}

THoardwell::~THoardwell() { THoardwellDestory(*this).Update(); }

}  // namespace hw
