// "PcSearch" messages: network file search (requests, streamed results, ends and
// cancels) and the restore search that shares the family. Plain messages; not
// thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/date_time.h"
#include "net/msg/msg_base.h"
#include "net/msg/msg_factory.h"

namespace hw {

// Request fields shared by source and backup-copy searches. The property name string in Describe
// is what goes on the wire, so editing it changes the wire name.
class TFileSearchReqMsg : public TPcMsgBase {
 public:
  std::int32_t iSeaarchNum = 0;  // spelled so on the wire; results say SearchNum
  std::string iSearchFileName;

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Int32("SeaarchNum", iSeaarchNum);
    visitor.Text("SearchFileName", iSearchFileName);
  }
};

class TSourceFileSearchReqMsg : public TFileSearchReqMsg {
 public:
  static constexpr std::string_view kMsgType = "PcSearch_ReqSource";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TBackupFileSearchReqMsg : public TFileSearchReqMsg {
 public:
  static constexpr std::string_view kMsgType = "PcSearch_ReqBackupCopy";
  // A "<Split>" list of owner PcIDs.
  std::string iFileOwnerListStr;

  std::string getMsgType() const override { return std::string(kMsgType); }

  // The owner list follows the inherited request fields in the wire order.
  void Describe(PropertyVisitor& visitor) override {
    TFileSearchReqMsg::Describe(visitor);
    visitor.Text("FileOwnerListStr", iFileOwnerListStr);
  }
};

// Fields shared by source, backup-copy and restore results. iFileTime keeps the day count as
// exchanged; getFileTime and SetFileTime convert it through FromDayCount and ToDayCount, so
// callers work in DateTime while Describe sends the raw double.
class TFileSearchResultBaseMsg : public TPcMsgBase {
 public:
  std::int32_t iSearchNum = 0;
  std::string iFilePath;
  std::int64_t iFileSize = 0;
  double iFileTime = 0;

  DateTime getFileTime() const { return FromDayCount(iFileTime); }
  void SetFileTime(DateTime time) { iFileTime = ToDayCount(time); }

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Int32("SearchNum", iSearchNum);
    visitor.Text("FilePath", iFilePath);
    visitor.Int64("FileSize", iFileSize);
    visitor.DayCount("FileTime", iFileTime);
  }
};

class TSourceFileSearchResultMsg : public TFileSearchResultBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "PcSearch_ResultSource";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TBackupFileSearchResultMsg : public TFileSearchResultBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "PcSearch_ResultBackupCopy";
  std::string iOwnerID;

  std::string getMsgType() const override { return std::string(kMsgType); }

  // OwnerID goes last, after all the common result fields.
  void Describe(PropertyVisitor& visitor) override {
    TFileSearchResultBaseMsg::Describe(visitor);
    visitor.Text("OwnerID", iOwnerID);
  }
};

// The stop and cancel messages carry only the base fields, so their type alone tells the receiver
// which kind of search ended.
class TSourceFileSearchCompleteMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "PcSearch_StopSource";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TBackupCopyFileSearchCompleteMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "PcSearch_StopBackupCopy";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TFileSearchCancelMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "PcSearch_CancelSearch";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

// One backup item to restore, an entry of TRestoreFileSearchReqMsg's list; no PcID.
class TRestorePathMsg : public TMsgBase {
 public:
  // TRestorePathMsg derives from TMsgBase, not TPcMsgBase, so its content holds only the base
  // fields plus FullPath and PathType.
  std::string iFullPath;
  std::string iPathType;

  void Describe(PropertyVisitor& visitor) override {
    TMsgBase::Describe(visitor);
    visitor.Text("FullPath", iFullPath);
    visitor.Text("PathType", iPathType);
  }
};

class TRestoreFileSearchReqMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "PcSearch_ReqRestore";
  std::int32_t iSearchNum = 0;
  std::string iRestorePcID;
  // A "<Split>" list of TRestorePathMsg contents.
  std::string iRestorePathMsgList;

  std::string getMsgType() const override { return std::string(kMsgType); }

  // Unlike the source and backup-copy requests, this one sends its number as "SearchNum" and adds
  // RestorePcID and the path list after it.
  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Int32("SearchNum", iSearchNum);
    visitor.Text("RestorePcID", iRestorePcID);
    visitor.Text("RestorePathMsgList", iRestorePathMsgList);
  }
};

// Restore results reuse the common result fields unchanged; only the type sets them apart from
// source results.
class TReStoreFileSearchResultMsg : public TFileSearchResultBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "PcSearch_ResultRestore";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TRestoreFileSearchCompleteMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "PcSearch_StopRestore";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

class TRestoreSearchCancelMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "PcSearch_CancelRestore";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

// Registers the eleven concrete kinds under "PcSearch"; TFileSearchReqMsg,
// TFileSearchResultBaseMsg and TRestorePathMsg are absent because none of them defines a kMsgType.
class TFileSearchMsgFactory
    : public TMsgFamilyFactory<TSourceFileSearchReqMsg, TBackupFileSearchReqMsg, TSourceFileSearchResultMsg,
                               TBackupFileSearchResultMsg, TSourceFileSearchCompleteMsg,
                               TBackupCopyFileSearchCompleteMsg, TFileSearchCancelMsg, TRestoreFileSearchReqMsg,
                               TReStoreFileSearchResultMsg, TRestoreFileSearchCompleteMsg, TRestoreSearchCancelMsg> {
 public:
  TFileSearchMsgFactory() : TMsgFamilyFactory("PcSearch") {}
};

}  // namespace hw
