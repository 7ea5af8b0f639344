// "PcAddPend" messages: a peer is told of a file it will soon receive (a backup
// copy) or send (a search or restore download). Plain messages; not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/msg/msg_base.h"
#include "net/msg/msg_factory.h"

namespace hw {

// Fields shared by every "PcAddPend" message; Describe sends the base fields first, then Position
// and FileSize, which fixes their wire order.
class TPcAddPendFileMsg : public TPcMsgBase {
 public:
  std::int64_t iPosition = 0;  // always sent as 0
  std::int64_t iFileSize = 0;

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Int64("Position", iPosition);
    visitor.Int64("FileSize", iFileSize);
  }
};

// Adds FilePath after the inherited fields and is the base of the two upload kinds, search and
// restore, which add only their type.
class TPcAddUpPendFileMsg : public TPcAddPendFileMsg {
 public:
  std::string iFilePath;

  void Describe(PropertyVisitor& visitor) override {
    TPcAddPendFileMsg::Describe(visitor);
    visitor.Text("FilePath", iFilePath);
  }
};

// Carries UpFilePath instead of FilePath, so its wire properties differ from the upload kinds
// beyond the shared Position and FileSize prefix.
class TPcAddDownPendBackupFileMsg : public TPcAddPendFileMsg {
 public:
  static constexpr std::string_view kMsgType = "PcAddPend_DownBackup";
  std::string iUpFilePath;

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TPcAddPendFileMsg::Describe(visitor);
    visitor.Text("UpFilePath", iUpFilePath);
  }
};

class TPcAddUpPendSearchFileMsg : public TPcAddUpPendFileMsg {
 public:
  static constexpr std::string_view kMsgType = "PcAddPend_UpSearch";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TPcAddUpPendRestoreFileMsg : public TPcAddUpPendFileMsg {
 public:
  static constexpr std::string_view kMsgType = "PcAddPend_UpRestore";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

// Registers the three concrete kinds under "PcAddPend"; TPcAddPendFileMsg and TPcAddUpPendFileMsg
// are not listed because neither defines a kMsgType.
class TPcAddPendFileMsgFactory
    : public TMsgFamilyFactory<TPcAddDownPendBackupFileMsg, TPcAddUpPendSearchFileMsg, TPcAddUpPendRestoreFileMsg> {
 public:
  TPcAddPendFileMsgFactory() : TMsgFamilyFactory("PcAddPend") {}
};

}  // namespace hw
