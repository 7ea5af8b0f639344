// The request that opens every transfer connection: the initiator's ID, the
// file's position, size and time, and the paths its type needs. The type word
// names the class. AccessProof is our own optional member (written only when
// set, last) by which an asking side can prove it may read an owner's copies;
// peers that do not know it ignore it. Plain messages; not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/date_time.h"
#include "net/msg/msg_base.h"

namespace hw {

class TTransferReqMsg : public TPcMsgBase {
 public:
  std::int64_t iPosition = 0;
  std::int64_t iFileSize = 0;
  double iFileTime = 0;  // days since 1899-12-30, as peers send it
  std::string iAccessProof;

  DateTime getFileTime() const { return FromDayCount(iFileTime); }
  void SetFileTime(DateTime time) { iFileTime = ToDayCount(time); }

  void Describe(PropertyVisitor& visitor) final {
    TPcMsgBase::Describe(visitor);
    visitor.Int64("Position", iPosition);
    visitor.Int64("FileSize", iFileSize);
    visitor.DayCount("FileTime", iFileTime);
    DescribeReq(visitor);
    // Only when set, so peers that never send it see the text they expect;
    // TransferJobMsgFactory reads it back.
    if (!iAccessProof.empty()) visitor.Text("AccessProof", iAccessProof);
  }

 protected:
  // The properties of the subclasses, parent first, between the common ones and the proof.
  virtual void DescribeReq(PropertyVisitor& visitor) { static_cast<void>(visitor); }
};

class TTransferUpReqMsg : public TTransferReqMsg {
 public:
  std::string iUpFilePath;

 protected:
  void DescribeReq(PropertyVisitor& visitor) override {
    TTransferReqMsg::DescribeReq(visitor);
    visitor.Text("UpFilePath", iUpFilePath);
  }
};

class TTransferBackupReqMsg : public TTransferUpReqMsg {
 public:
  static constexpr std::string_view kMsgType = "Backup";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TTransferFileSendReqMsg : public TTransferUpReqMsg {
 public:
  static constexpr std::string_view kMsgType = "FileSend";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TTransferDownReqMsg : public TTransferReqMsg {
 public:
  std::string iFilePath;
  std::string iDownFilePath;

 protected:
  void DescribeReq(PropertyVisitor& visitor) override {
    TTransferReqMsg::DescribeReq(visitor);
    visitor.Text("FilePath", iFilePath);
    visitor.Text("DownFilePath", iDownFilePath);
  }
};

class TTransferSourceSearchReqMsg : public TTransferDownReqMsg {
 public:
  static constexpr std::string_view kMsgType = "SourceSearch";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TTransferShareReqMsg : public TTransferDownReqMsg {
 public:
  static constexpr std::string_view kMsgType = "FileShare";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TTransferDownBackupReqMsg : public TTransferDownReqMsg {
 public:
  std::string iBackupFilePcID;

 protected:
  void DescribeReq(PropertyVisitor& visitor) override {
    TTransferDownReqMsg::DescribeReq(visitor);
    visitor.Text("BackupFilePcID", iBackupFilePcID);
  }
};

class TTransferBackupSearchReqMsg : public TTransferDownBackupReqMsg {
 public:
  static constexpr std::string_view kMsgType = "BackupSearch";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TTransferRestoreReqMsg : public TTransferDownBackupReqMsg {
 public:
  static constexpr std::string_view kMsgType = "Restore";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

}  // namespace hw
