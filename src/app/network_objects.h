// The network objects of the core: this computer's identity, the master
// record, the peer registry, the server and client of control messages, the
// election queues, the listener and the network cycle. Built in creation step
// 11, stopped in shutdown step 3 and freed in step 4, on the main thread.
#pragma once

#include <memory>

#include "control/control_protocol.h"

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

class TNetworkObjects {
 public:
  TNetworkObjects();   // creates them in their order and points the singletons at them
  ~TNetworkObjects();  // frees them in their order and clears the singletons

  // Shutdown step 3: no more connections are handled and no message handler runs.
  void StopActivity();
  // The network cycle starts once the saved state is loaded.
  void StartNetwork();
  // What "ctl status" tells about the group.
  control::Json Status() const;
  // Every computer of the registry, for "ctl peers".
  control::Json Peers() const;

 private:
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
