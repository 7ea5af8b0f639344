// "SendClientMsg" messages, understood only by the master: a whole message line
// to pass on to one computer or to all. Plain messages; not thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "net/msg/msg_base.h"
#include "net/msg/msg_factory.h"

namespace hw {

class TSendClientMsgBase : public TMsgBase {
 public:
  std::string iSendMsgStr;  // a complete envelope line, passed on unchanged

  void Describe(PropertyVisitor& visitor) override {
    TMsgBase::Describe(visitor);
    visitor.Text("SendMsgStr", iSendMsgStr);
  }
};

class TSendClientMsg : public TSendClientMsgBase {
 public:
  static constexpr std::string_view kMsgType = "SendClientMsg_SendPc";
  std::string iTargetPcID;

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TSendClientMsgBase::Describe(visitor);
    visitor.Text("TargetPcID", iTargetPcID);
  }
};

class TSendClientAllMsg : public TSendClientMsgBase {
 public:
  static constexpr std::string_view kMsgType = "SendClientMsg_SendAll";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TClientSendMsgFactory : public TMsgFamilyFactory<TSendClientMsg, TSendClientAllMsg> {
 public:
  TClientSendMsgFactory() : TMsgFamilyFactory("SendClientMsg") {}
};

}  // namespace hw
