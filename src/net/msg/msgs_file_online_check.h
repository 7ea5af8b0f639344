// "FileOnlineCheck" messages: owner and holder ask each other whether a copy is
// still there and still wanted, and answer. FilePath is always the owner's own
// path. Plain messages; not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/date_time.h"
#include "net/msg/msg_base.h"
#include "net/msg/msg_factory.h"

namespace hw {

// Shared fields of both check requests. It has no kMsgType, so the factory never makes it
// directly.
class TFileOnlineCheckMsg : public TPcMsgBase {
 public:
  std::int64_t iFileSize = 0;
  // File time as a day count, read and written through the accessors below.
  double iFileTime = 0;
  std::string iFilePath;

  DateTime getFileTime() const { return FromDayCount(iFileTime); }
  void SetFileTime(DateTime time) { iFileTime = ToDayCount(time); }

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Int64("FileSize", iFileSize);
    visitor.DayCount("FileTime", iFileTime);
    visitor.Text("FilePath", iFilePath);
  }
};

class TBackupFileOnlineCheckMsg : public TFileOnlineCheckMsg {
 public:
  static constexpr std::string_view kMsgType = "FileOnlineCheck_BackupCheck";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TCloudFileOnlineCheckMsg : public TFileOnlineCheckMsg {
 public:
  static constexpr std::string_view kMsgType = "FileOnlineCheck_CloudCheck";
  // A free text; the class defines no allowed values for it.
  std::string iFileStatus;

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TFileOnlineCheckMsg::Describe(visitor);
    visitor.Text("FileStatus", iFileStatus);
  }
};

// Shared fields of both answers: only the path and whether the file exists, with no size or time.
class TFileOnlineCheckReturnMsg : public TPcMsgBase {
 public:
  std::string iFilePath;
  // False until set.
  bool iIsExistFile = false;

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("FilePath", iFilePath);
    visitor.Boolean("IsExistFile", iIsExistFile);
  }
};

class TBackupFileOnlineCheckReturnMsg : public TFileOnlineCheckReturnMsg {
 public:
  static constexpr std::string_view kMsgType = "FileOnlineCheck_BackupReturn";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TCloudFileOnlineCheckReturnMsg : public TFileOnlineCheckReturnMsg {
 public:
  static constexpr std::string_view kMsgType = "FileOnlineCheck_CloudReturn";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

// Four type words, all containing "FileOnlineCheck". For example, "FileOnlineCheck_BackupCheck"
// makes TBackupFileOnlineCheckMsg, and "FileOnlineCheck_BackupReturn" makes its answer class.
class TFileOnlineCheckMsgFactory
    : public TMsgFamilyFactory<TBackupFileOnlineCheckMsg, TCloudFileOnlineCheckMsg, TBackupFileOnlineCheckReturnMsg,
                               TCloudFileOnlineCheckReturnMsg> {
 public:
  TFileOnlineCheckMsgFactory() : TMsgFamilyFactory("FileOnlineCheck") {}
};

}  // namespace hw
