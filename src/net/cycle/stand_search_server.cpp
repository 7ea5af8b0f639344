/*
 * Runs Standard-mode discovery against the group web service. Update logs in once and turns the
 * reply into pings of the listed computers or an error for the user. It then starts a heartbeat
 * thread that sends through the same Send, and sets the ping wait. Send records whether the
 * service ever answered, which decides whether the destructor logs out. Without a service address,
 * this computer only pings itself and counts down to a restart.
 */
#include "net/cycle/search_server_run.h"

#include "core/process/process_flags.h"
#include "core/settings/settings_singletons.h"
#include "core/util/app_paths.h"
#include "core/util/encrypt.h"
#include "net/cycle/network_error.h"
#include "net/cycle/restart_countdown.h"
#include "net/election/conn_send_msgs.h"
#include "net/election/master_queues.h"
#include "net/election/master_thread_state.h"
#include "net/election/registry_posts.h"
#include "net/identity/pc_info.h"
#include "net/web/web_service_url.h"

namespace hw {

namespace {

constexpr const char* kNoServiceText = "The group web service address is not set; Standard mode is unavailable.";
constexpr const char* kConnErrorText =
    "The group web service cannot be reached; the network restarts by itself in 5 minutes.";
constexpr const char* kUnexpectedText =
    "The group web service gave an answer it should not give; the network restarts by itself in 5 minutes.";
constexpr const char* kCompanyNotFindText = "Account name does not exist.";
constexpr const char* kPasswordErrorText = "Password is incorrect.Please input password again.";

std::shared_ptr<TStandardWebClient> WebClientFromSettings() {
  if (PcSettingInfo == nullptr) return nullptr;
  const std::optional<std::string> base = WebServiceUrl::Base(PcSettingInfo->get().WebServiceUrl);
  if (!base) return nullptr;
  return std::make_shared<TCurlStandardWebClient>(*base);
}

}  // namespace

TStandSearchServer::TStandSearchServer(TRestartNetworkThread& countdown, TStandardNetworkMode mode)
    : TStandSearchServer(countdown, std::move(mode), WebClientFromSettings()) {}

TStandSearchServer::TStandSearchServer(TRestartNetworkThread& countdown, TStandardNetworkMode mode,
                                       std::shared_ptr<TStandardWebClient> web,
                                       std::chrono::milliseconds heartbeat_interval)
    : TSearchServerRun(countdown),
      mode_(std::move(mode)),
      web_(std::move(web)),
      heartbeat_interval_(heartbeat_interval) {}

TStandSearchServer::~TStandSearchServer() {
  // The heartbeat thread calls Send on this object, so it is stopped before the logout below.
  StandardHearBetThread.reset();
  // Not cancelled by the stop flag: at shutdown the other computers should
  // still learn that this one left.
  if (web_ && is_service_reached_) web_->Send(StandardProtocol::kLogout, MakeForm());
  // The error belongs to this cycle; the next login tells afresh.
  LastNetworkError.Clear();
}

void TStandSearchServer::Update() {
  if (!web_) {
    ShowNetworkError(kNoServiceText);
    WaitTime = 2;
    PingSelf();
    countdown_.RunRestart();
    MasterThreadState->SetWaitPingTime(WaitTime);
    return;
  }
  // The login is cancelled by the global stop flag, while the heartbeat is cancelled by its own
  // thread's stop flag.
  HandleLoginReply(StandardProtocol::ParseLoginReply(Send(StandardProtocol::kLogin, &IsSocketStop)));
  StandardHearBetThread = std::make_unique<TStandardHearBetThread>(
      [this](const std::atomic<bool>& stop) { Send(StandardProtocol::kHeartbeat, &stop); }, heartbeat_interval_);
  MasterThreadState->SetWaitPingTime(WaitTime);
}

void TStandSearchServer::HandleLoginReply(const TStandardLoginReply& reply) {
  // The wait is 2 s by default; a login listing two or more computers raises it to 30 s below.
  WaitTime = 2;
  switch (reply.Result) {
    case TStandardLoginResult::OK:
      LastNetworkError.Clear();
      // Entries are merged by PcID into a map kept for the object's life, so a same-ID entry is
      // overwritten.
      for (const TStandardPcInfo& pc : reply.Pcs) StandardPcHash[pc.PcID] = pc;
      if (StandardPcHash.size() > 1) WaitTime = 30;
      PingListed();
      return;
    case TStandardLoginResult::ConnError:
      ShowNetworkError(kConnErrorText);
      countdown_.RunRestart();
      break;
    case TStandardLoginResult::Unexpected:
      // Not a word of the protocol (a wrong address, a proxy's page): retry as
      // for a service that cannot be reached rather than wait for the user.
      ShowNetworkError(kUnexpectedText);
      countdown_.RunRestart();
      break;
    case TStandardLoginResult::CompanyNotFind:
      ShowNetworkError(kCompanyNotFindText);
      countdown_.RunRestart();
      break;
    // Every result except OK reaches PingSelf, so this computer can still become its own master.
    case TStandardLoginResult::PasswordError:
      // No countdown: only the user can mend the password.
      ShowNetworkError(kPasswordErrorText);
      break;
  }
  PingSelf();
}

void TStandSearchServer::PingListed() {
  const std::string self_id = PcInfo->PcID();
  for (const auto& [pc_id, pc] : StandardPcHash) {
    ElectionRegistry::PeerAdded(pc.PcID, pc.PcName);
    MyMasterConn->AddChange(
        std::make_unique<TInternetConnSendPingMsg>(pc.PcID, pc.LanIp, pc.LanPort, pc.InternetIp, pc.InternetPort));
  }
  // A list without this computer would leave it out of its own election, and
  // alone it would then never find a master.
  if (StandardPcHash.find(self_id) == StandardPcHash.end()) PingSelf();
}

TStandardLoginForm TStandSearchServer::MakeForm() const {
  const TPcInfoValues self = PcInfo->get();
  TStandardLoginForm form;
  form.CompanyName = mode_.AccountName;
  form.Password = mode_.Password;
  form.Pc = {self.PcID, self.PcName, self.LanIp, self.LanPort, self.InternetIp, self.InternetPort};
  const std::string cloud_id_md5 = CloudSafeSettingInfo != nullptr ? CloudSafeSettingInfo->getCloudIDNumMD5() : "";
  // The form carries EncodeMD5String applied to the value from getCloudIDNumMD5, or to an empty
  // string when there are no cloud settings.
  form.CloudIDNumber = MyEncrypt::EncodeMD5String(cloud_id_md5);
  return form;
}

std::string TStandSearchServer::Send(std::string_view command, const std::atomic<bool>* cancel) {
  std::string reply = web_->Send(command, MakeForm(), cancel);
  // Any reply other than the connection-error marker counts as reaching the service, including a
  // refused login, so a wrong password still leads to a logout.
  if (reply != StandardProtocol::kConnError) is_service_reached_ = true;
  return reply;
}

}  // namespace hw
