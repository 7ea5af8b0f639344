// Discovery of the group for one network cycle, one kind per network mode:
// the LAN broadcast, the group account of the web service ("Standard") or the
// typed address of one member ("Advance"). Created and run by the network
// cycle's thread and freed at the end of the cycle; not thread-safe.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/network_mode.h"
#include "net/cycle/standard_heart_beat_thread.h"
#include "net/web/standard_web_client.h"
#include "platform/tcp_socket.h"

namespace hw {

class TRestartNetworkThread;

class TSearchServerRun {
 public:
  explicit TSearchServerRun(TRestartNetworkThread& countdown) : countdown_(countdown) {}
  virtual ~TSearchServerRun() = default;
  virtual void Update() = 0;

 protected:
  // Every computer pings itself, so a computer alone becomes its own master.
  static void PingSelf();
  TRestartNetworkThread& countdown_;
};

// Datagrams reach the election only while one of these exists.
class TLanSearchServer : public TSearchServerRun {
 public:
  explicit TLanSearchServer(TRestartNetworkThread& countdown);
  ~TLanSearchServer() override;
  void Update() override;

 private:
  bool IsEndpointOpen = false;
};

class TStandSearchServer : public TSearchServerRun {
 public:
  // Talks to the group web service named in the settings.
  TStandSearchServer(TRestartNetworkThread& countdown, TStandardNetworkMode mode);
  // Talks through `web`; without one no service is set and this computer works alone.
  TStandSearchServer(TRestartNetworkThread& countdown, TStandardNetworkMode mode,
                     std::shared_ptr<TStandardWebClient> web,
                     std::chrono::milliseconds heartbeat_interval = TStandardHearBetThread::kInterval);
  // Stops the web heartbeat, then logs out.
  ~TStandSearchServer() override;
  void Update() override;

  // The computers of the login's list, by PcID.
  const std::map<std::string, TStandardPcInfo>& getStandardPcHash() const { return StandardPcHash; }

 private:
  TStandardLoginForm MakeForm() const;
  std::string Send(std::string_view command, const std::atomic<bool>* cancel);
  void HandleLoginReply(const TStandardLoginReply& reply);
  void PingListed();

  TStandardNetworkMode mode_;
  std::shared_ptr<TStandardWebClient> web_;
  const std::chrono::milliseconds heartbeat_interval_;
  std::map<std::string, TStandardPcInfo> StandardPcHash;
  int WaitTime = 2;
  // The service answered at least once, so it may list this computer: worth a logout.
  std::atomic<bool> is_service_reached_{false};
  std::unique_ptr<TStandardHearBetThread> StandardHearBetThread;
};

class TAdvanceSearchServer : public TSearchServerRun {
 public:
  TAdvanceSearchServer(TRestartNetworkThread& countdown, TAdvanceNetworkMode mode)
      : TSearchServerRun(countdown), mode_(std::move(mode)) {}
  void Update() override;

 private:
  bool Join();

  TAdvanceNetworkMode mode_;
  // Open until the cycle ends, as the member that took the join may still read.
  std::optional<platform::TcpSocket> TcpSocket;
};

std::unique_ptr<TSearchServerRun> MakeSearchServerRun(const TNetworkModeInfo& mode, TRestartNetworkThread& countdown);

}  // namespace hw
