/*
 * Turns envelope lines into queued messages: AddMsg splits the line, asks the registered factories
 * in order for a message of its type, fills it from the content and queues it.
 */
#include "net/msg/msg_change.h"

#include <utility>

#include "net/msg/msg_info.h"

namespace hw {

TMyMsgChange::TMyMsgChange(TMsgFactoryList factories) : MsgFactoryList(std::move(factories)) {}

void TMyMsgChange::AddMsgFactory(std::unique_ptr<TMsgFactory> factory) {
  if (!factory) return;
  std::lock_guard lock(FactoryLock);
  MsgFactoryList.push_back(std::move(factory));
}

std::unique_ptr<TMsgBase> TMyMsgChange::CreateMsg(std::string msg_type) {
  std::lock_guard lock(FactoryLock);
  for (const auto& factory : MsgFactoryList) {
    // Each factory is given the type and asked whether it claims it, so list order decides between
    // factories that claim the same type.
    factory->SetMsg(msg_type);
    if (factory->CheckType()) return factory->get();  // the first claim is final
  }
  return nullptr;
}

bool TMyMsgChange::AddMsg(std::string_view line) {
  TMsgInfo envelope;
  envelope.SetMsg(line);
  // A line without a type word is refused before any factory is asked.
  if (envelope.iMsgType.empty()) return false;
  auto message = CreateMsg(std::move(envelope.iMsgType));
  if (!message) return false;
  // Decoded outside the factory lock: contents may be large.
  message->SetMsgStr(envelope.iMsgStr);
  AddChange(std::move(message));
  return true;
}

}  // namespace hw
