// "FileTransfer" messages: the negotiation and progress of sending a file or
// folder to another computer. SourceFilePath is the send's path on the sender.
// Plain messages; not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/msg/msg_base.h"
#include "net/msg/msg_factory.h"

namespace hw {

// Base of all seven transfer messages; SourceFilePath ties each one to a single send.
class TCliendSendFileBaseMsg : public TPcMsgBase {
 public:
  std::string iSourceFilePath;

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("SourceFilePath", iSourceFilePath);
  }
};

class TClientSendFileReqMsg : public TCliendSendFileBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileTransfer_SendReq";
  // No check here limits the text to the two values.
  std::string iSendPathType;  // "File" or "Folder"

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TCliendSendFileBaseMsg::Describe(visitor);
    visitor.Text("SendPathType", iSendPathType);
  }
};

class TClientSendFileFeedbackMsg : public TCliendSendFileBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileTransfer_SendFeedback";
  // Likewise free text: no check here limits it to the two values.
  std::string iSendPathStatus;  // "Sending" or "Cancel"

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TCliendSendFileBaseMsg::Describe(visitor);
    visitor.Text("SendPathStatus", iSendPathStatus);
  }
};

class TClientSendFileSpaceMsg : public TCliendSendFileBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileTransfer_SendSpace";
  // Signed 64-bit, 0 until set.
  std::int64_t iFileSize = 0;

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TCliendSendFileBaseMsg::Describe(visitor);
    visitor.Int64("FileSize", iFileSize);
  }
};

class TClientSendFileAddCompletedSpaceMsg : public TCliendSendFileBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileTransfer_SendAddCompletedSpace";
  // Because each value is a delta, the receiver has to sum them. For example, three messages of
  // 100, 200 and 50 give 350 done, and losing or repeating one message skews the total.
  std::int64_t iCompletedSize = 0;  // bytes added, not the running total

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TCliendSendFileBaseMsg::Describe(visitor);
    visitor.Int64("CompletedSize", iCompletedSize);
  }
};

// Carries only the path.
class TClientSendFileCompletedMsg : public TCliendSendFileBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileTransfer_SendCompleted";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TClientSendFileCancelMsg : public TCliendSendFileBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileTransfer_SendCancel";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

// Same content as TClientSendFileCancelMsg; only the class and the type word differ.
class TClientReceiveFileCancelMsg : public TCliendSendFileBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileTransfer_ReceiveCancel";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

// Seven words, all containing "FileTransfer". A type such as "FileTransfer_Other" is still claimed
// by this family, but get returns null and the queue drops the line.
class TFileTransferMsgFactory
    : public TMsgFamilyFactory<TClientSendFileReqMsg, TClientSendFileFeedbackMsg, TClientSendFileSpaceMsg,
                               TClientSendFileAddCompletedSpaceMsg, TClientSendFileCompletedMsg,
                               TClientSendFileCancelMsg, TClientReceiveFileCancelMsg> {
 public:
  TFileTransferMsgFactory() : TMsgFamilyFactory("FileTransfer") {}
};

}  // namespace hw
