// "FileShare" messages: browsing another computer's shared folders, listing the
// files of a share download, cancelling, and announcing whether a computer
// shares at all. Plain messages; not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/date_time.h"
#include "net/msg/msg_base.h"
#include "net/msg/msg_factory.h"

namespace hw {

// Base of the three listing messages; all three name the folder being listed by ParentPath.
class TClientSendShareListBaseMsg : public TPcMsgBase {
 public:
  std::string iParentPath;  // empty = the shared roots

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("ParentPath", iParentPath);
  }
};

// Asks for the listing of ParentPath and adds no fields to the base.
class TClientSendShareListReqMsg : public TClientSendShareListBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileShare_ShareListReq";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

// Carries exactly one entry. A folder with many entries therefore takes as many of these messages.
class TClientSendShareListMsg : public TClientSendShareListBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileShare_ShareList";
  std::string iFilePath;
  bool iIsFolder = false;
  std::int64_t iFileSize = 0;
  // Day count, read and written through the accessors.
  double iFileTime = 0;

  std::string getMsgType() const override { return std::string(kMsgType); }
  DateTime getFileTime() const { return FromDayCount(iFileTime); }
  void SetFileTime(DateTime time) { iFileTime = ToDayCount(time); }

  void Describe(PropertyVisitor& visitor) override {
    TClientSendShareListBaseMsg::Describe(visitor);
    visitor.Text("FilePath", iFilePath);
    visitor.Boolean("IsFolder", iIsFolder);
    visitor.Int64("FileSize", iFileSize);
    visitor.DayCount("FileTime", iFileTime);
  }
};

// Carries no entry, only ParentPath and the cancel flag.
class TClientSendShareListCompletedMsg : public TClientSendShareListBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileShare_ShareListCompleted";
  bool iIsCancelShare = false;  // the path is no longer shared

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TClientSendShareListBaseMsg::Describe(visitor);
    visitor.Boolean("IsCancelShare", iIsCancelShare);
  }
};

// Base of the download and cancel messages; each one names its shared item by DownloadPath.
class TClientSendShareDownBaseMsg : public TPcMsgBase {
 public:
  std::string iDownloadPath;

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("DownloadPath", iDownloadPath);
  }
};

class TClientSendShareDownReqMsg : public TClientSendShareDownBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileShare_ShareDownReq";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

// Carries one file of a share download per message, with its size and a day-count time.
class TClientSendShareDownMsg : public TClientSendShareDownBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileShare_ShareDown";
  std::string iFilePath;
  std::int64_t iFileSize = 0;
  // Day count, read and written through the accessors.
  double iFileTime = 0;

  std::string getMsgType() const override { return std::string(kMsgType); }
  DateTime getFileTime() const { return FromDayCount(iFileTime); }
  void SetFileTime(DateTime time) { iFileTime = ToDayCount(time); }

  void Describe(PropertyVisitor& visitor) override {
    TClientSendShareDownBaseMsg::Describe(visitor);
    visitor.Text("FilePath", iFilePath);
    visitor.Int64("FileSize", iFileSize);
    visitor.DayCount("FileTime", iFileTime);
  }
};

class TClientSendShareDownCompletedMsg : public TClientSendShareDownBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileShare_ShareDownCompleted";
  // A separate field from TClientSendShareCancelMsg's flag of the same name. The type word decides
  // which class reads it.
  bool iIsShareCancel = false;

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TClientSendShareDownBaseMsg::Describe(visitor);
    visitor.Boolean("IsShareCancel", iIsShareCancel);
  }
};

// A cancel request carries only DownloadPath.
class TClientSendShareCancelReqMsg : public TClientSendShareDownBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileShare_ShareCancelReq";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TClientSendShareCancelMsg : public TClientSendShareDownBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "FileShare_ShareCancel";
  bool iIsShareCancel = false;

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TClientSendShareDownBaseMsg::Describe(visitor);
    visitor.Boolean("IsShareCancel", iIsShareCancel);
  }
};

// Despite its type word, the content holds the computer's name and a yes/no flag, not a count.
class TClientSendIsShareMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "FileShare_ShareFileCount";
  std::string iPcName;
  bool iIsShareFile = false;

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("PcName", iPcName);
    visitor.Boolean("IsShareFile", iIsShareFile);
  }
};

// Nine classes, each with a type word containing "FileShare". get compares whole words, so
// "FileShare_ShareList" makes the list entry, not the completed message, even though
// "FileShare_ShareListCompleted" begins with it.
class TFileShareMsgFactory
    : public TMsgFamilyFactory<TClientSendShareListReqMsg, TClientSendShareListMsg, TClientSendShareListCompletedMsg,
                               TClientSendShareDownReqMsg, TClientSendShareDownMsg, TClientSendShareDownCompletedMsg,
                               TClientSendShareCancelReqMsg, TClientSendShareCancelMsg, TClientSendIsShareMsg> {
 public:
  // Any type containing "FileShare" is claimed. Words outside the nine make get return null.
  TFileShareMsgFactory() : TMsgFamilyFactory("FileShare") {}
};

}  // namespace hw
