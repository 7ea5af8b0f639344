// The base of every peer message: a command (its Update is the receiving side's
// handling) whose content is its published properties. TPcMsgBase adds the PcID
// that nearly every message carries. Not thread-safe: a message belongs to one
// thread at a time, like any command.
#pragma once

#include <string>
#include <string_view>

#include "core/change_queue/change_info.h"
#include "net/msg/published_props.h"

namespace hw {

class TMsgBase : public TChangeInfo, public TPublishedProps {
 public:
  // Runs the handler an area registered for this message's type (MsgHandlers);
  // without one the message is dropped quietly.
  void Update() override;

  // The type word; empty for records that travel only inside other messages.
  virtual std::string getMsgType() const { return {}; }

  // The content: the JSON of the published properties.
  std::string getMsgStr() const;
  // The envelope line: type and content together.
  std::string getMsg() const;
  void SetMsgStr(std::string_view content);
};

class TPcMsgBase : public TMsgBase {
 public:
  std::string iPcID;

  void Describe(PropertyVisitor& visitor) override {
    TMsgBase::Describe(visitor);
    visitor.Text("PcID", iPcID);
  }
};

}  // namespace hw
