// "PcStatus" messages: a computer joining (with its five reports embedded), the
// answer to a join, and a computer leaving. Plain messages; not thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "net/msg/msg_base.h"
#include "net/msg/msg_factory.h"

namespace hw {

class TPcOnlineMsgBase : public TPcMsgBase {
 public:
  // Each holds the content text of one "CloudPc" report.
  std::string iPcCloudOnlineMsgStr;
  std::string iPcCloudBaseMsgStr;
  std::string iPcCloudSpaceMsgStr;
  std::string iPcCloudConfigMsgStr;
  std::string iPcCloudBackupPathMsgStr;

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("PcCloudOnlineMsgStr", iPcCloudOnlineMsgStr);
    visitor.Text("PcCloudBaseMsgStr", iPcCloudBaseMsgStr);
    visitor.Text("PcCloudSpaceMsgStr", iPcCloudSpaceMsgStr);
    visitor.Text("PcCloudConfigMsgStr", iPcCloudConfigMsgStr);
    visitor.Text("PcCloudBackupPathMsgStr", iPcCloudBackupPathMsgStr);
  }
};

class TPcOnlineMsg : public TPcOnlineMsgBase {
 public:
  static constexpr std::string_view kMsgType = "PcStatus_Online";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TPcBackOnlineMsg : public TPcOnlineMsgBase {
 public:
  static constexpr std::string_view kMsgType = "PcStatus_BackOnline";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

// PcID names the computer that left, not the sender.
class TPcOfflineMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "PcStatus_Offline";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TPcStatusMsgFactory : public TMsgFamilyFactory<TPcOnlineMsg, TPcBackOnlineMsg, TPcOfflineMsg> {
 public:
  TPcStatusMsgFactory() : TMsgFamilyFactory("PcStatus") {}
};

}  // namespace hw
