// The envelope every message line travels in: the type word and the encoded
// content, itself encoded as JSON. A value type; not thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "net/msg/published_props.h"

namespace hw {

class TMsgInfo : public TPublishedProps {
 public:
  std::string iMsgType;
  std::string iMsgStr;

  void Describe(PropertyVisitor& visitor) override {
    TPublishedProps::Describe(visitor);
    visitor.Text("MsgType", iMsgType);
    visitor.Text("MsgStr", iMsgStr);
  }

  void SetMsgInfo(std::string msg_type, std::string msg_str);
  // The envelope line.
  std::string getMsg() const;
  // Reads a line; one that is not an envelope leaves both fields as they were.
  void SetMsg(std::string_view line);
};

}  // namespace hw
