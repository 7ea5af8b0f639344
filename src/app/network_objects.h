// The network objects of the core: this computer's identity, the master
// record, the peer registry, the server and client of control messages, the
// election queues, the listener and the network cycle. Built in creation step
// 11, stopped in shutdown step 3 and freed in step 4, on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "control/control_protocol.h"
#include "platform/tcp_socket.h"

namespace hw {

class TPcInfo;
class TMasterInfo;
class TMyNetPcInfo;
class TPortMapping;
class TMyServer;
class TMyClient;
class TfrmBroadcast;
class TMyMasterConn;
class TMyMasterAccept;
class TMyListener;
class TMasterThread;
class TMasterThreadState;
class TNetPcMsgHandling;
class TNetworkViewState;
class TNetworkViewHooks;

// What the network hands to the areas built before it: file-data connections
// to the transfer pools, and computers coming and going to the transfer jobs.
// Empty members drop what they would receive.
struct TNetworkAreaLinks {
  std::function<void(platform::TcpSocket)> UploadFile;    // a peer sends a file to this computer
  std::function<void(platform::TcpSocket)> DownloadFile;  // a peer fetches a file from this computer
  std::function<void(const std::string&)> TransferPcOnline;
  std::function<void(const std::string&)> TransferPcOffline;
};

class TNetworkObjects {
 public:
  // Creates them in their order and points the singletons at them.
  explicit TNetworkObjects(TNetworkAreaLinks links = {});
  ~TNetworkObjects();  // frees them in their order and clears the singletons

  // Shutdown step 3: no more connections are handled and no message handler runs.
  void StopActivity();
  // The network cycle starts once the saved state is loaded.
  void StartNetwork();
  // What "ctl status" tells about the group.
  control::Json Status() const;
  // Every computer of the registry, for "ctl peers".
  control::Json Peers() const;
  // The network page's and status bar's view state, for areas that post to it.
  TNetworkViewState& Views() { return *views_; }

 private:
  TNetworkAreaLinks links_;
  std::unique_ptr<TPcInfo> pc_info_;
  std::unique_ptr<TMasterInfo> master_info_;
  std::unique_ptr<TMyNetPcInfo> net_pc_info_;
  std::unique_ptr<TNetworkViewState> views_;
  std::unique_ptr<TNetworkViewHooks> view_hooks_;
  std::unique_ptr<TPortMapping> port_mapping_;
  std::unique_ptr<TMyServer> server_;
  std::unique_ptr<TMyClient> client_;
  std::unique_ptr<TfrmBroadcast> broadcast_;
  std::unique_ptr<TMasterThreadState> master_state_;
  std::unique_ptr<TMyMasterConn> master_conn_;
  std::unique_ptr<TMyMasterAccept> master_accept_;
  std::unique_ptr<TMyListener> listener_;
  std::unique_ptr<TMasterThread> master_thread_;
  std::unique_ptr<TNetPcMsgHandling> msg_handling_;
};

}  // namespace hw
