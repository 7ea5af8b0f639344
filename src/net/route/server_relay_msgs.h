// The "SendClientMsg" family as the master runs it: the two relay messages,
// bound to the server that received them, and their factory. Lines from client
// connections take a faster road (TMyServer relays them on the receiving
// thread, in order); this family serves lines the master's queue is handed.
// Messages are not thread-safe; the factory is used under its queue's lock.
#pragma once

#include <memory>

#include "net/msg/msg_factory.h"
#include "net/msg/msgs_send_client.h"

namespace hw {

class TMyServer;

class TServerSendClientMsg : public TSendClientMsg {
 public:
  explicit TServerSendClientMsg(TMyServer& server) : server_(server) {}
  void Update() override;

 private:
  TMyServer& server_;
};

class TServerSendClientAllMsg : public TSendClientAllMsg {
 public:
  explicit TServerSendClientAllMsg(TMyServer& server) : server_(server) {}
  void Update() override;

 private:
  TMyServer& server_;
};

class TServerSendMsgFactory : public TMsgFactory {
 public:
  explicit TServerSendMsgFactory(TMyServer& server) : TMsgFactory("SendClientMsg"), server_(server) {}
  std::unique_ptr<TMsgBase> get() const override;

 private:
  TMyServer& server_;
};

}  // namespace hw
