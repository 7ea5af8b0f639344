// "FileRemove" messages: owner and holder tell each other that copies under a
// path are gone, and confirm it. FilePath is always the owner's own path.
// Plain messages; not thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "net/msg/msg_base.h"
#include "net/msg/msg_factory.h"

namespace hw {

// Base of all four remove messages; it carries only the path.
class TFileRemoveMsg : public TPcMsgBase {
 public:
  std::string iFilePath;

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("FilePath", iFilePath);
  }
};

// Adds no fields, so a return has the same content as a notice. Because returns still derive from
// TFileRemoveMsg, a handler registered for TFileRemoveMsg through MsgHandlers::Set would also
// accept them in its dynamic_cast.
class TFileRemoveReturnMsg : public TFileRemoveMsg {};

class TBackupFileRemoveMsg : public TFileRemoveMsg {
 public:
  static constexpr std::string_view kMsgType = "FileRemove_BackupNotify";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TCloudFileRemoveMsg : public TFileRemoveMsg {
 public:
  static constexpr std::string_view kMsgType = "FileRemove_CloudNotify";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TBackupFileRemoveReturnMsg : public TFileRemoveReturnMsg {
 public:
  static constexpr std::string_view kMsgType = "FileRemove_BackupReturn";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TCloudFileRemoveReturnMsg : public TFileRemoveReturnMsg {
 public:
  static constexpr std::string_view kMsgType = "FileRemove_CloudReturn";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

// Claims every type containing "FileRemove". Of those, only the four listed words produce a
// message; any other makes get return null.
class TFileRemoveMsgFactory : public TMsgFamilyFactory<TBackupFileRemoveMsg, TCloudFileRemoveMsg,
                                                       TBackupFileRemoveReturnMsg, TCloudFileRemoveReturnMsg> {
 public:
  TFileRemoveMsgFactory() : TMsgFamilyFactory("FileRemove") {}
};

}  // namespace hw
