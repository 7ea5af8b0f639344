// Discovery of the group for one network cycle, one kind per network mode:
// the LAN broadcast, the group account of the web service ("Standard") or the
// typed address of one member ("Advance"). Created and run by the network
// cycle's thread and freed at the end of the cycle; not thread-safe.
#pragma once

#include <memory>
#include <optional>

#include "core/settings/network_mode.h"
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

class TLanSearchServer : public TSearchServerRun {
 public:
  using TSearchServerRun::TSearchServerRun;
  void Update() override;
};

class TStandSearchServer : public TSearchServerRun {
 public:
  TStandSearchServer(TRestartNetworkThread& countdown, TStandardNetworkMode mode)
      : TSearchServerRun(countdown), mode_(std::move(mode)) {}
  void Update() override;

 private:
  TStandardNetworkMode mode_;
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
