// Factories that turn a received type word into an empty message of its class,
// one per family of types. A factory claims every type that contains its family
// word, even one it cannot make. Not thread-safe: the current type is state of
// the factory; TMyMsgChange serialises its use.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/msg/msg_base.h"

namespace hw {

class TMsgFactory {
 public:
  explicit TMsgFactory(std::string factory_type) : FactoryType(std::move(factory_type)) {}
  TMsgFactory(const TMsgFactory&) = delete;
  TMsgFactory& operator=(const TMsgFactory&) = delete;
  virtual ~TMsgFactory() = default;

  const std::string& getFactoryType() const { return FactoryType; }

  void SetMsg(std::string msg_type) { MsgType = std::move(msg_type); }
  bool CheckType() const { return MsgType.find(FactoryType) != std::string::npos; }
  // A new, empty message for the current type, or null for a type the family does not know.
  virtual std::unique_ptr<TMsgBase> get() const = 0;

 protected:
  const std::string& getMsgType() const { return MsgType; }

 private:
  std::string FactoryType;
  std::string MsgType;
};

using TMsgFactoryList = std::vector<std::unique_ptr<TMsgFactory>>;

// A family factory from its classes: each class names its own type in kMsgType.
template <class... Msgs>
class TMsgFamilyFactory : public TMsgFactory {
 public:
  using TMsgFactory::TMsgFactory;

  std::unique_ptr<TMsgBase> get() const override {
    std::unique_ptr<TMsgBase> message;
    const std::string_view msg_type = getMsgType();
    static_cast<void>(((msg_type == Msgs::kMsgType ? (message = std::make_unique<Msgs>(), true) : false) || ...));
    return message;
  }
};

}  // namespace hw
