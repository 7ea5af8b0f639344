// Where each area plugs in the receiving side of the message types it owns,
// so message classes need not know the areas. Register at start-up, before
// messages flow; Run may then be called from any number of threads. Thread-safe.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "net/msg/msg_base.h"

namespace hw {

class MsgHandlers {
 public:
  using Handler = std::function<void(TMsgBase&)>;

  // An empty handler removes the type's handler. The handler sees only messages
  // of class T; a message of another class under the same type is dropped.
  template <class T>
  static void Set(std::string msg_type, std::function<void(T&)> handler) {
    if (!handler) {
      Remove(msg_type);
      return;
    }
    SetHandler(std::move(msg_type), [handler = std::move(handler)](TMsgBase& message) {
      if (auto* typed = dynamic_cast<T*>(&message)) handler(*typed);
    });
  }

  // The same, under the class's own type word.
  template <class T>
  static void Set(std::function<void(T&)> handler) {
    Set<T>(std::string(T::kMsgType), std::move(handler));
  }

  static void Remove(std::string_view msg_type);

  // Runs the handler of the message's type; a type without one is dropped quietly.
  static void Run(TMsgBase& message);

 private:
  static void SetHandler(std::string msg_type, Handler handler);
};

}  // namespace hw
