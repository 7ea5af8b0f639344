// A change queue that takes received message lines: the envelope's type finds
// the family factory, the content fills a new message, and the message is posted
// to run its Update on one of the queue's handler threads.
// Thread-safe: lines may arrive from several receiving threads at once.
#pragma once

#include <memory>
#include <mutex>
#include <string_view>

#include "core/change_queue/change_base.h"
#include "net/msg/msg_factory.h"

namespace hw {

class TMyMsgChange : public TMyChangeBase {
 public:
  // The factories are handed in rather than registered by a virtual hook, which a
  // base constructor could not reach in the subclass.
  explicit TMyMsgChange(TMsgFactoryList factories = {});

  // Appended: a factory added earlier claims a line first.
  void AddMsgFactory(std::unique_ptr<TMsgFactory> factory);

  // Decodes one line and posts its message. A type that no factory claims, or
  // that the claiming factory cannot make, is dropped quietly (false).
  bool AddMsg(std::string_view line);

 private:
  std::unique_ptr<TMsgBase> CreateMsg(std::string msg_type);

  std::mutex FactoryLock;
  TMsgFactoryList MsgFactoryList;
};

}  // namespace hw
