// "CloudPc" messages: the reports that keep each computer's registry entry
// current (online time, addresses, space, privacy settings, backup items) and
// the refresh of offline computers after a join. Plain messages; not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/date_time.h"
#include "net/msg/msg_base.h"
#include "net/msg/msg_factory.h"

namespace hw {

// Reports when the sending computer was last online. The time travels as a day count in a double,
// and the two accessors convert it to and from DateTime.
class TPcCloudOnlineTimeMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "CloudPc_OnlineTime";
  // Kept as a plain double so Describe can hand it to the visitor directly. Read and write it
  // through the accessors rather than by hand.
  double iLastOnlineTime = 0;

  std::string getMsgType() const override { return std::string(kMsgType); }
  DateTime getLastOnlineTime() const { return FromDayCount(iLastOnlineTime); }
  void SetLastOnlineTime(DateTime time) { iLastOnlineTime = ToDayCount(time); }

  // The strings given to the visitor name the properties. Sender and receiver must use the same
  // names, and the base's properties come first.
  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.DayCount("LastOnlineTime", iLastOnlineTime);
  }
};

// Travels only inside "PcStatus_Online"/"PcStatus_BackOnline"; ports are texts.
class TPcCloudBaseMsg : public TPcMsgBase {
 public:
  // Declares no kMsgType, so no family factory can list it. It is only decoded from content
  // embedded in another message.
  std::string iPcName;
  std::string iLanIp;
  // Ports and addresses are plain texts. Nothing in this class checks that they are numeric or
  // well formed.
  std::string iLanPort;
  std::string iInternetIp;
  std::string iInternetPort;

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("PcName", iPcName);
    visitor.Text("LanIp", iLanIp);
    visitor.Text("LanPort", iLanPort);
    visitor.Text("InternetIp", iInternetIp);
    visitor.Text("InternetPort", iInternetPort);
  }
};

// Space figures as signed 64-bit counts, each 0 until set. The class does not relate used, total
// and backup space to one another.
class TPcCloudSpaceMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "CloudPc_CloudSpace";
  std::int64_t iUsedSpace = 0;
  std::int64_t iTotalSpace = 0;
  std::int64_t iBackupSpace = 0;

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Int64("UsedSpace", iUsedSpace);
    visitor.Int64("TotalSpace", iTotalSpace);
    visitor.Int64("BackupSpace", iBackupSpace);
  }
};

// Privacy and copy settings of the sending computer: whether files are hidden, the IvPasswordMD5
// text, and CopyCount.
class TPcCloudConfigMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "CloudPc_CloudConfig";
  bool iIsFileInvisible = false;
  std::string iIvPasswordMD5;
  std::int32_t iCopyCount = 0;

  std::string getMsgType() const override { return std::string(kMsgType); }

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Boolean("IsFileInvisible", iIsFileInvisible);
    visitor.Text("IvPasswordMD5", iIvPasswordMD5);
    visitor.Int32("CopyCount", iCopyCount);
  }
};

class TRefreshCloudBackupPathMsg : public TPcMsgBase {
 public:
  static constexpr std::string_view kMsgType = "CloudPc_RefreshBackupPath";
  // A "<Split>" list of TCloudBackupPathAddMsg contents.
  std::string iBackupPathAddMsgList;

  std::string getMsgType() const override { return std::string(kMsgType); }

  // The list travels as one text property, so each item is encoded twice. It is encoded first as a
  // TCloudBackupPathAddMsg content, then again as part of this message's line.
  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("BackupPathAddMsgList", iBackupPathAddMsgList);
  }
};

// One backup item, an entry of TRefreshCloudBackupPathMsg's list.
class TCloudBackupPathAddMsg : public TPcMsgBase {
 public:
  std::string iFullPath;
  std::string iPathType;
  bool iIsEncrypt = false;
  std::string iPasswordMD5;
  std::string iPasswordHint;
  std::int64_t iFolderSpace = 0;
  // FileCount and CopyCount are 32-bit, while FolderSpace is 64-bit. Each is 0 until set.
  std::int32_t iFileCount = 0;
  std::int32_t iCopyCount = 0;
  // A "<Split_Two>" list of TCloudBackupPathOwnerAddMsg contents.
  std::string iCopyOwnerAddMsgListMsg;

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("FullPath", iFullPath);
    visitor.Text("PathType", iPathType);
    visitor.Boolean("IsEncrypt", iIsEncrypt);
    visitor.Text("PasswordMD5", iPasswordMD5);
    visitor.Text("PasswordHint", iPasswordHint);
    visitor.Int64("FolderSpace", iFolderSpace);
    visitor.Int32("FileCount", iFileCount);
    visitor.Int32("CopyCount", iCopyCount);
    // The owner list uses "<Split_Two>" so that it can sit inside one item of the parent's
    // "<Split>" list without being cut apart by the outer split.
    visitor.Text("CopyOwnerAddMsgListMsg", iCopyOwnerAddMsgListMsg);
  }
};

// One computer holding copies of a backup item, an entry of its owner list.
class TCloudBackupPathOwnerAddMsg : public TPcMsgBase {
 public:
  std::string iFullPath;
  std::string iCopyOwner;
  // Signed 64-bit, 0 until set.
  std::int64_t iOwnerSpace = 0;

  void Describe(PropertyVisitor& visitor) override {
    TPcMsgBase::Describe(visitor);
    visitor.Text("FullPath", iFullPath);
    visitor.Text("CopyOwner", iCopyOwner);
    visitor.Int64("OwnerSpace", iOwnerSpace);
  }
};

// Describes an offline computer; deliberately without a PcID member.
class TRefreshCloudPcBaseMsg : public TMsgBase {
 public:
  std::string iCloudPcID;
  std::string iCloudPcName;
  // Each ...MsgStr field holds the encoded content of the matching report message (online time,
  // space, config, backup path). The receiver decodes it into that class to read the values.
  std::string iPcCloudOnlineTimeMsgStr;
  std::string iPcClousSpaceMsgStr;
  std::string iPcCloudConfigMsgStr;
  std::string iPcCloudBackupPathMsgStr;

  void Describe(PropertyVisitor& visitor) override {
    TMsgBase::Describe(visitor);
    visitor.Text("CloudPcID", iCloudPcID);
    visitor.Text("CloudPcName", iCloudPcName);
    visitor.Text("PcCloudOnlineTimeMsgStr", iPcCloudOnlineTimeMsgStr);
    visitor.Text("PcClousSpaceMsgStr", iPcClousSpaceMsgStr);
    visitor.Text("PcCloudConfigMsgStr", iPcCloudConfigMsgStr);
    visitor.Text("PcCloudBackupPathMsgStr", iPcCloudBackupPathMsgStr);
  }
};

// Shares every field with the server variant and differs only in type word and class.
class TRefreshClientCloudPcMsg : public TRefreshCloudPcBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "CloudPc_RefreshClient";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

// Has its own type word, so MsgHandlers can register a handler for it apart from the client
// variant.
class TRefreshServerCloudPcMsg : public TRefreshCloudPcBaseMsg {
 public:
  static constexpr std::string_view kMsgType = "CloudPc_RefreshServer";
  std::string getMsgType() const override { return std::string(kMsgType); }
};

// All six classes that have a type word are listed, and every one of those words contains
// "CloudPc", so CheckType passes for each. get compares whole words, so the order inside this list
// does not change which class is made.
class TRefreshCloudPcMsgFactory
    : public TMsgFamilyFactory<TRefreshClientCloudPcMsg, TRefreshServerCloudPcMsg, TRefreshCloudBackupPathMsg,
                               TPcCloudOnlineTimeMsg, TPcCloudSpaceMsg, TPcCloudConfigMsg> {
 public:
  // The family word: any type containing "CloudPc" is claimed. A claimed type that is not one of
  // the six words makes get return null, and the queue drops the line.
  TRefreshCloudPcMsgFactory() : TMsgFamilyFactory("CloudPc") {}
};

}  // namespace hw
