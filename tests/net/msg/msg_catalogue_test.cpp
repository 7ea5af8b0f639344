// The exact wire text of every peer message type. Expected contents are
// written by hand from the protocol's property lists; the filler only gives
// each property a value that shows its place and kind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "net/msg/json_util.h"
#include "net/msg/msg_factories.h"
#include "net/msg/msg_info.h"
#include "net/msg/msgs_advance.h"
#include "net/msg/msgs_cloud_pc.h"
#include "net/msg/msgs_file_online_check.h"
#include "net/msg/msgs_file_remove.h"
#include "net/msg/msgs_file_share.h"
#include "net/msg/msgs_file_transfer.h"
#include "net/msg/msgs_pc_add_pend.h"
#include "net/msg/msgs_pc_status.h"
#include "net/msg/msgs_search.h"
#include "net/msg/msgs_search_server.h"
#include "net/msg/msgs_send_client.h"

namespace hw {
namespace {

// Property n (from 1, in wire order) gets: text "vn", integer n, Int64
// 5000000000 + n (does not fit 32 bits), Boolean True, date-time n + 0.5.
class Filler final : public PropertyVisitor {
 public:
  // Every method advances n_ before using it, so the numbering runs across all kinds. For example,
  // in CloudPc_CloudSpace the first Int64 is property 2 and gets 5000000002.
  void Text(std::string_view, std::string& value) override { value = "v" + std::to_string(++n_); }
  void Int32(std::string_view, std::int32_t& value) override { value = ++n_; }
  void Int64(std::string_view, std::int64_t& value) override { value = 5000000000LL + ++n_; }
  // A Boolean still uses up a number, so after IsFileInvisible at 2 the next text is "v3".
  void Boolean(std::string_view, bool& value) override {
    ++n_;
    value = true;
  }
  // A date-time at position 2, such as LastOnlineTime, gets 2.5.
  void DayCount(std::string_view, double& value) override { value = ++n_ + 0.5; }

 private:
  // Each Filler counts from 1, so every message gets a fresh one.
  int n_ = 0;
};

// The content as a JSON string value; the test values need only quotes escaped.
std::string Envelope(const std::string& type, const std::string& content) {
  // Escaping only quotes is enough because the expected contents hold no slash, backslash, control
  // character or '<', which the writer would escape.
  std::string quoted;
  for (const char c : content) {
    if (c == '"') quoted += '\\';
    quoted += c;
  }
  // MsgType comes before MsgStr, matching what getMsg writes.
  return R"({"MsgType":")" + type + R"(","MsgStr":")" + quoted + R"("})";
}

// Asks the client factories and then the server factories, in list order. Each factory is given
// the type and asked CheckType, and the first that accepts makes the message. The result is null
// when none accepts, which the tests assert against.
std::unique_ptr<TMsgBase> Create(const std::string& type) {
  // Pointers to the two list makers; each make() call builds the list that is walked.
  for (auto* make : {&MakeClientFactories, &MakeServerFactories}) {
    for (const auto& factory : make()) {
      factory->SetMsg(type);
      if (factory->CheckType()) return factory->get();
    }
  }
  return nullptr;
}

struct CatalogueRow {
  const char* type;
  // A type_index, so the result of typeid can be stored in the table and compared.
  std::type_index cls;
  const char* content;
};

// Property names and their order are compared character for character with the written text, so
// each name must keep its exact spelling and place.
const CatalogueRow kCatalogue[] = {
    {"SendClientMsg_SendPc", typeid(TSendClientMsg), R"({"SendMsgStr":"v1","TargetPcID":"v2"})"},
    {"SendClientMsg_SendAll", typeid(TSendClientAllMsg), R"({"SendMsgStr":"v1"})"},

    {"PcStatus_Online", typeid(TPcOnlineMsg),
     R"({"PcID":"v1","PcCloudOnlineMsgStr":"v2","PcCloudBaseMsgStr":"v3","PcCloudSpaceMsgStr":"v4",)"
     R"("PcCloudConfigMsgStr":"v5","PcCloudBackupPathMsgStr":"v6"})"},
    {"PcStatus_BackOnline", typeid(TPcBackOnlineMsg),
     R"({"PcID":"v1","PcCloudOnlineMsgStr":"v2","PcCloudBaseMsgStr":"v3","PcCloudSpaceMsgStr":"v4",)"
     R"("PcCloudConfigMsgStr":"v5","PcCloudBackupPathMsgStr":"v6"})"},
    {"PcStatus_Offline", typeid(TPcOfflineMsg), R"({"PcID":"v1"})"},

    {"CloudPc_OnlineTime", typeid(TPcCloudOnlineTimeMsg), R"({"PcID":"v1","LastOnlineTime":"2.5"})"},
    {"CloudPc_CloudSpace", typeid(TPcCloudSpaceMsg),
     R"({"PcID":"v1","UsedSpace":"5000000002","TotalSpace":"5000000003","BackupSpace":"5000000004"})"},
    {"CloudPc_CloudConfig", typeid(TPcCloudConfigMsg),
     R"({"PcID":"v1","IsFileInvisible":"True","IvPasswordMD5":"v3","CopyCount":"4"})"},
    {"CloudPc_RefreshBackupPath", typeid(TRefreshCloudBackupPathMsg), R"({"PcID":"v1","BackupPathAddMsgList":"v2"})"},
    {"CloudPc_RefreshClient", typeid(TRefreshClientCloudPcMsg),
     R"({"CloudPcID":"v1","CloudPcName":"v2","PcCloudOnlineTimeMsgStr":"v3","PcClousSpaceMsgStr":"v4",)"
     R"("PcCloudConfigMsgStr":"v5","PcCloudBackupPathMsgStr":"v6"})"},
    {"CloudPc_RefreshServer", typeid(TRefreshServerCloudPcMsg),
     R"({"CloudPcID":"v1","CloudPcName":"v2","PcCloudOnlineTimeMsgStr":"v3","PcClousSpaceMsgStr":"v4",)"
     R"("PcCloudConfigMsgStr":"v5","PcCloudBackupPathMsgStr":"v6"})"},

    {"AdvancePc", typeid(TAdvancePcConnMsg),
     R"({"PcID":"v1","ConnPcID":"v2","ConnPcName":"v3","LanIp":"v4","LanPort":"v5","InternetIp":"v6",)"
     R"("InternetPort":"v7"})"},

    {"PcAddPend_DownBackup", typeid(TPcAddDownPendBackupFileMsg),
     R"({"PcID":"v1","Position":"5000000002","FileSize":"5000000003","UpFilePath":"v4"})"},
    {"PcAddPend_UpSearch", typeid(TPcAddUpPendSearchFileMsg),
     R"({"PcID":"v1","Position":"5000000002","FileSize":"5000000003","FilePath":"v4"})"},
    {"PcAddPend_UpRestore", typeid(TPcAddUpPendRestoreFileMsg),
     R"({"PcID":"v1","Position":"5000000002","FileSize":"5000000003","FilePath":"v4"})"},

    {"PcSearch_ReqSource", typeid(TSourceFileSearchReqMsg), R"({"PcID":"v1","SeaarchNum":"2","SearchFileName":"v3"})"},
    {"PcSearch_ReqBackupCopy", typeid(TBackupFileSearchReqMsg),
     R"({"PcID":"v1","SeaarchNum":"2","SearchFileName":"v3","FileOwnerListStr":"v4"})"},
    {"PcSearch_ResultSource", typeid(TSourceFileSearchResultMsg),
     R"({"PcID":"v1","SearchNum":"2","FilePath":"v3","FileSize":"5000000004","FileTime":"5.5"})"},
    {"PcSearch_ResultBackupCopy", typeid(TBackupFileSearchResultMsg),
     R"({"PcID":"v1","SearchNum":"2","FilePath":"v3","FileSize":"5000000004","FileTime":"5.5","OwnerID":"v6"})"},
    {"PcSearch_StopSource", typeid(TSourceFileSearchCompleteMsg), R"({"PcID":"v1"})"},
    {"PcSearch_StopBackupCopy", typeid(TBackupCopyFileSearchCompleteMsg), R"({"PcID":"v1"})"},
    {"PcSearch_CancelSearch", typeid(TFileSearchCancelMsg), R"({"PcID":"v1"})"},
    {"PcSearch_ReqRestore", typeid(TRestoreFileSearchReqMsg),
     R"({"PcID":"v1","SearchNum":"2","RestorePcID":"v3","RestorePathMsgList":"v4"})"},
    {"PcSearch_ResultRestore", typeid(TReStoreFileSearchResultMsg),
     R"({"PcID":"v1","SearchNum":"2","FilePath":"v3","FileSize":"5000000004","FileTime":"5.5"})"},
    {"PcSearch_StopRestore", typeid(TRestoreFileSearchCompleteMsg), R"({"PcID":"v1"})"},
    {"PcSearch_CancelRestore", typeid(TRestoreSearchCancelMsg), R"({"PcID":"v1"})"},

    {"FileRemove_BackupNotify", typeid(TBackupFileRemoveMsg), R"({"PcID":"v1","FilePath":"v2"})"},
    {"FileRemove_BackupReturn", typeid(TBackupFileRemoveReturnMsg), R"({"PcID":"v1","FilePath":"v2"})"},
    {"FileRemove_CloudNotify", typeid(TCloudFileRemoveMsg), R"({"PcID":"v1","FilePath":"v2"})"},
    {"FileRemove_CloudReturn", typeid(TCloudFileRemoveReturnMsg), R"({"PcID":"v1","FilePath":"v2"})"},

    {"FileOnlineCheck_BackupCheck", typeid(TBackupFileOnlineCheckMsg),
     R"({"PcID":"v1","FileSize":"5000000002","FileTime":"3.5","FilePath":"v4"})"},
    {"FileOnlineCheck_BackupReturn", typeid(TBackupFileOnlineCheckReturnMsg),
     R"({"PcID":"v1","FilePath":"v2","IsExistFile":"True"})"},
    {"FileOnlineCheck_CloudCheck", typeid(TCloudFileOnlineCheckMsg),
     R"({"PcID":"v1","FileSize":"5000000002","FileTime":"3.5","FilePath":"v4","FileStatus":"v5"})"},
    {"FileOnlineCheck_CloudReturn", typeid(TCloudFileOnlineCheckReturnMsg),
     R"({"PcID":"v1","FilePath":"v2","IsExistFile":"True"})"},

    {"FileTransfer_SendReq", typeid(TClientSendFileReqMsg), R"({"PcID":"v1","SourceFilePath":"v2","SendPathType":"v3"})"},
    {"FileTransfer_SendFeedback", typeid(TClientSendFileFeedbackMsg),
     R"({"PcID":"v1","SourceFilePath":"v2","SendPathStatus":"v3"})"},
    {"FileTransfer_SendSpace", typeid(TClientSendFileSpaceMsg),
     R"({"PcID":"v1","SourceFilePath":"v2","FileSize":"5000000003"})"},
    {"FileTransfer_SendAddCompletedSpace", typeid(TClientSendFileAddCompletedSpaceMsg),
     R"({"PcID":"v1","SourceFilePath":"v2","CompletedSize":"5000000003"})"},
    {"FileTransfer_SendCompleted", typeid(TClientSendFileCompletedMsg), R"({"PcID":"v1","SourceFilePath":"v2"})"},
    {"FileTransfer_SendCancel", typeid(TClientSendFileCancelMsg), R"({"PcID":"v1","SourceFilePath":"v2"})"},
    {"FileTransfer_ReceiveCancel", typeid(TClientReceiveFileCancelMsg), R"({"PcID":"v1","SourceFilePath":"v2"})"},

    {"FileShare_ShareListReq", typeid(TClientSendShareListReqMsg), R"({"PcID":"v1","ParentPath":"v2"})"},
    {"FileShare_ShareList", typeid(TClientSendShareListMsg),
     R"({"PcID":"v1","ParentPath":"v2","FilePath":"v3","IsFolder":"True","FileSize":"5000000005","FileTime":"6.5"})"},
    {"FileShare_ShareListCompleted", typeid(TClientSendShareListCompletedMsg),
     R"({"PcID":"v1","ParentPath":"v2","IsCancelShare":"True"})"},
    {"FileShare_ShareDownReq", typeid(TClientSendShareDownReqMsg), R"({"PcID":"v1","DownloadPath":"v2"})"},
    {"FileShare_ShareDown", typeid(TClientSendShareDownMsg),
     R"({"PcID":"v1","DownloadPath":"v2","FilePath":"v3","FileSize":"5000000004","FileTime":"5.5"})"},
    {"FileShare_ShareDownCompleted", typeid(TClientSendShareDownCompletedMsg),
     R"({"PcID":"v1","DownloadPath":"v2","IsShareCancel":"True"})"},
    {"FileShare_ShareCancelReq", typeid(TClientSendShareCancelReqMsg), R"({"PcID":"v1","DownloadPath":"v2"})"},
    {"FileShare_ShareCancel", typeid(TClientSendShareCancelMsg),
     R"({"PcID":"v1","DownloadPath":"v2","IsShareCancel":"True"})"},
    {"FileShare_ShareFileCount", typeid(TClientSendIsShareMsg), R"({"PcID":"v1","PcName":"v2","IsShareFile":"True"})"},
};

// For each type: the factories must resolve it, make exactly the listed class, report the same
// type name and, once filled, write the full envelope line.
TEST(MsgCatalogue, EveryTypeMakesItsClassAndWritesItsExactLine) {
  for (const auto& row : kCatalogue) {
    SCOPED_TRACE(row.type);
    auto message = Create(row.type);
    ASSERT_NE(message, nullptr);
    // typeid on the dereferenced message gives its dynamic class, not TMsgBase.
    EXPECT_EQ(std::type_index(typeid(*message)), row.cls);
    EXPECT_EQ(message->getMsgType(), row.type);
    Filler filler;
    // The visitor gets references to the message's own fields, so Describe with a Filler writes
    // the numbered values into the message.
    message->Describe(filler);
    EXPECT_EQ(message->getMsg(), Envelope(row.type, row.content));
  }
}

TEST(MsgCatalogue, EveryTypeReadsItsOwnContentBack) {
  for (const auto& row : kCatalogue) {
    SCOPED_TRACE(row.type);
    auto message = Create(row.type);
    ASSERT_NE(message, nullptr);
    // SetMsgStr reads the content alone, without an envelope. Writing it back unchanged shows
    // every property is read under the same name it is written.
    message->SetMsgStr(row.content);
    EXPECT_EQ(message->getMsgStr(), row.content);
  }
}

// Records without a type of their own: report entries, list entries, the
// contents of discovery connections and the connection greeting.
struct RecordRow {
  const char* name;
  // A maker rather than an instance, so the test can build two fresh records per row.
  std::function<std::unique_ptr<TPublishedProps>()> make;
  const char* content;
};

// Default-constructs T; each instantiation fits the std::function in the table.
template <class T>
std::unique_ptr<TPublishedProps> Make() {
  return std::make_unique<T>();
}

const RecordRow kRecords[] = {
    {"TPcCloudBaseMsg", Make<TPcCloudBaseMsg>,
     R"({"PcID":"v1","PcName":"v2","LanIp":"v3","LanPort":"v4","InternetIp":"v5","InternetPort":"v6"})"},
    {"TCloudBackupPathAddMsg", Make<TCloudBackupPathAddMsg>,
     R"({"PcID":"v1","FullPath":"v2","PathType":"v3","IsEncrypt":"True","PasswordMD5":"v5","PasswordHint":"v6",)"
     R"("FolderSpace":"5000000007","FileCount":"8","CopyCount":"9","CopyOwnerAddMsgListMsg":"v10"})"},
    {"TCloudBackupPathOwnerAddMsg", Make<TCloudBackupPathOwnerAddMsg>,
     R"({"PcID":"v1","FullPath":"v2","CopyOwner":"v3","OwnerSpace":"5000000004"})"},
    {"TRestorePathMsg", Make<TRestorePathMsg>, R"({"FullPath":"v1","PathType":"v2"})"},
    {"TPcInfoBaseMsg", Make<TPcInfoBaseMsg>, R"({"PcID":"v1","Ip":"v2","Port":"v3"})"},
    {"TPcInfoMsg", Make<TPcInfoMsg>, R"({"PcID":"v1","Ip":"v2","Port":"v3","PcName":"v4"})"},
    {"TInternetPcInfoMsg", Make<TInternetPcInfoMsg>,
     R"({"PcID":"v1","Ip":"v2","Port":"v3","PcName":"v4","InternetIp":"v5","InternetPort":"v6"})"},
    {"TLanBroadcastMsg", Make<TLanBroadcastMsg>,
     R"({"PcID":"v1","Ip":"v2","Port":"v3","PcName":"v4","CloudIDNumMD5":"v5"})"},
    {"TPcReadhInfoMsg", Make<TPcReadhInfoMsg>, R"({"PcID":"v1","Ip":"v2","Port":"v3"})"},
    {"TPcRunInfoMsg", Make<TPcRunInfoMsg>, R"({"StartTime":"1.5","RanNum":"2"})"},
    {"TMsgInfo", Make<TMsgInfo>, R"({"MsgType":"v1","MsgStr":"v2"})"},
};

// Fills and writes each record, checks that a record which is also a TMsgBase has an empty type,
// then decodes the content into a second record and writes it again.
TEST(MsgCatalogue, RecordsWithoutATypeWriteAndReadTheirExactContent) {
  for (const auto& row : kRecords) {
    SCOPED_TRACE(row.name);
    auto record = row.make();
    Filler filler;
    record->Describe(filler);
    EXPECT_EQ(JsonUtil::getJsonStr(*record), row.content);
    // Only records that derive from TMsgBase have a type to check.
    if (const auto* message = dynamic_cast<const TMsgBase*>(record.get())) {
      EXPECT_EQ(message->getMsgType(), "");
    }

    // A fresh record, so the values come from the decoded text and not from the Filler.
    auto read = row.make();
    JsonUtil::SetJsobStr(*read, row.content);
    EXPECT_EQ(JsonUtil::getJsonStr(*read), row.content);
  }
}

TEST(MsgCatalogue, DateTimeHelpersKeepTheDayCount) {
  using namespace std::chrono;
  // Noon on day 2 counted from the day-count origin, which is day 0, so the count is 2.5.
  const DateTime noon_1900 = sys_days{year{1900} / January / day{1}} + hours{12};
  TClientSendShareDownMsg message;
  // SetFileTime stores the time as a day count in iFileTime.
  message.SetFileTime(noon_1900);
  EXPECT_EQ(message.iFileTime, 2.5);
  EXPECT_NE(message.getMsgStr().find(R"("FileTime":"2.5")"), std::string::npos);
  // 2.5 is exact in binary, so converting back gives the very same time point.
  EXPECT_EQ(message.getFileTime(), noon_1900);
}

}  // namespace
}  // namespace hw
