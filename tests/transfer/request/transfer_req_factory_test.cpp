/*
 * Checks transfer request messages. Each line is an envelope with MsgType and MsgStr members,
 * where MsgStr holds the body JSON as an escaped string and numbers are written as strings. kTypes
 * gives each of the six type words its class and its exact body. Fill sets the same values on a
 * request built by NewReqMsg, so the write test compares getMsg with Envelope and the read test
 * parses a line and writes it back. Further tests cover the optional access proof, inputs at the
 * edge of validity that must be accepted, and a table of lines that must each be rejected for one
 * reason.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "transfer/request/transfer_req_factory.h"
#include "transfer/request/transfer_req_msgs.h"

namespace hw {
namespace {

constexpr const char* kPc = "A1B2C3D4E5F6";
constexpr const char* kOwner = "0123456789AB";

// The content as the JSON string value of the envelope ("/" is escaped too).
std::string Envelope(const std::string& type, const std::string& content) {
  std::string quoted;
  for (const char c : content) {
    if (c == '"' || c == '\\' || c == '/') quoted += '\\';
    quoted += c;
  }
  return R"({"MsgType":")" + type + R"(","MsgStr":")" + quoted + R"("})";
}

// Holds the four shared members, with the object left open after a trailing comma, so each row
// appends its own members and the closing brace.
const std::string kCommon = R"({"PcID":"A1B2C3D4E5F6","Position":"524288","FileSize":"1048577","FileTime":"45000.5",)";

struct TypeRow {
  const char* type;
  std::type_index cls;
  std::string content;
};

// The members appear in the order the writer emits them. The paths are written as "\/" because the
// exact-line comparison shows that the writer escapes slashes, and "C:\\Data" is the JSON form of
// a single backslash.
const TypeRow kTypes[] = {
    {"Backup", typeid(TTransferBackupReqMsg), kCommon + R"("UpFilePath":"\/home\/ann\/a.txt"})"},
    {"FileSend", typeid(TTransferFileSendReqMsg), kCommon + R"("UpFilePath":"C:\\Data\\a.txt"})"},
    {"SourceSearch", typeid(TTransferSourceSearchReqMsg),
     kCommon + R"("FilePath":"\/src\/a.txt","DownFilePath":"\/dl\/a.txt"})"},
    {"FileShare", typeid(TTransferShareReqMsg), kCommon + R"("FilePath":"\/share\/a.txt","DownFilePath":"\/dl\/a.txt"})"},
    {"BackupSearch", typeid(TTransferBackupSearchReqMsg),
     kCommon + R"("FilePath":"\/src\/a.txt","DownFilePath":"\/dl\/a.txt","BackupFilePcID":"0123456789AB"})"},
    {"Restore", typeid(TTransferRestoreReqMsg),
     kCommon + R"("FilePath":"\/src\/a.txt","DownFilePath":"\/dl\/a.txt","BackupFilePcID":"0123456789AB"})"},
};

// These values match kTypes, including the Windows path for FileSend and the /share path for
// FileShare. A backup download request passes both the download cast and the backup cast, so it
// receives both sets of fields.
void Fill(TTransferReqMsg& request, const std::string& type) {
  request.iPcID = kPc;
  request.iPosition = 524288;
  request.iFileSize = 1048577;
  request.iFileTime = 45000.5;
  if (auto* up = dynamic_cast<TTransferUpReqMsg*>(&request)) {
    up->iUpFilePath = type == "FileSend" ? "C:\\Data\\a.txt" : "/home/ann/a.txt";
  }
  if (auto* down = dynamic_cast<TTransferDownReqMsg*>(&request)) {
    down->iFilePath = type == "FileShare" ? "/share/a.txt" : "/src/a.txt";
    down->iDownFilePath = "/dl/a.txt";
  }
  if (auto* backup = dynamic_cast<TTransferDownBackupReqMsg*>(&request)) backup->iBackupFilePcID = kOwner;
}

TEST(TransferReqMsgs, EveryTypeWritesItsExactLine) {
  // One line spelled out in full, escapes and all.
  EXPECT_EQ(Envelope("FileSend", kTypes[1].content),
            R"({"MsgType":"FileSend","MsgStr":"{\"PcID\":\"A1B2C3D4E5F6\",\"Position\":\"524288\",)"
            R"(\"FileSize\":\"1048577\",\"FileTime\":\"45000.5\",\"UpFilePath\":\"C:\\\\Data\\\\a.txt\"}"})");
  for (const auto& row : kTypes) {
    SCOPED_TRACE(row.type);
    auto request = TransferJobMsgFactory::NewReqMsg(row.type);
    ASSERT_NE(request, nullptr);
    // The factory must build the exact class for the type word, not just some base class.
    EXPECT_EQ(std::type_index(typeid(*request)), row.cls);
    Fill(*request, row.type);
    EXPECT_EQ(request->getMsg(), Envelope(row.type, row.content));
  }
}

TEST(TransferReqMsgs, EveryTypeReadsBackWhatItWrote) {
  for (const auto& row : kTypes) {
    SCOPED_TRACE(row.type);
    const std::string line = Envelope(row.type, row.content);
    auto request = TransferJobMsgFactory::getReqMsg(line);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(std::type_index(typeid(*request)), row.cls);
    // Writing back what was read must reproduce the line byte for byte. With no proof in the
    // input, iAccessProof stays empty.
    EXPECT_EQ(request->getMsg(), line);
    EXPECT_TRUE(request->iAccessProof.empty());
  }
}

TEST(TransferReqMsgs, AccessProofTravelsOnlyWhenSetAndLast) {
  TTransferRestoreReqMsg request;
  Fill(request, "Restore");
  request.iAccessProof = "9F86D081884C7D659A2FEAA0C55AD015";
  const std::string line = request.getMsg();
  // The expected body is the Restore body without its closing brace, followed by the proof member,
  // so the proof must come last.
  EXPECT_EQ(line, Envelope("Restore", kTypes[5].content.substr(0, kTypes[5].content.size() - 1) +
                                          R"(,"AccessProof":"9F86D081884C7D659A2FEAA0C55AD015"})"));
  auto read = TransferJobMsgFactory::getReqMsg(line);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->iAccessProof, request.iAccessProof);
  EXPECT_EQ(read->getMsg(), line);
}

TEST(TransferReqMsgs, AcceptsTheEdgesOfValidInput) {
  // The path is exactly kMaxReqPathSize characters long, the largest that must still be accepted;
  // too_long_path below is one character longer.
  const std::string long_path = "/" + std::string(TransferJobMsgFactory::kMaxReqPathSize - 1, 'x');
  const std::string cases[] = {
      // an empty file: position and size 0
      R"({"PcID":"A1B2C3D4E5F6","Position":"0","FileSize":"0","FileTime":"0","UpFilePath":"\/a"})",
      // a finished file, members out of order, a member we do not know, a non-ASCII name
      R"({"UpFilePath":"\/a\/\u00e9t\u00e9.txt","X":"1","FileTime":"-1.25","FileSize":"9","Position":"9","PcID":"A1B2C3D4E5F6"})",
      R"({"PcID":"A1B2C3D4E5F6","Position":"0","FileSize":"1","FileTime":"1","UpFilePath":")" + long_path + R"("})",
  };
  for (const auto& content : cases) {
    SCOPED_TRACE(content.substr(0, 120));
    EXPECT_NE(TransferJobMsgFactory::getReqMsg(Envelope("Backup", content)), nullptr);
  }
}

TEST(TransferReqMsgs, RejectsHostileOrBrokenRequests) {
  auto up = [](const std::string& pc, const std::string& position, const std::string& size, const std::string& time,
               const std::string& path) {
    return Envelope("Backup", R"({"PcID":")" + pc + R"(","Position":")" + position + R"(","FileSize":")" + size +
                                  R"(","FileTime":")" + time + R"(","UpFilePath":")" + path + R"("})");
  };
  auto restore = [](const std::string& owner, const std::string& file_path, const std::string& down_path) {
    return Envelope("Restore", kCommon + R"("FilePath":")" + file_path + R"(","DownFilePath":")" + down_path +
                                   R"(","BackupFilePcID":")" + owner + R"("})");
  };
  // The unspoilt forms are accepted, so each case below fails for its own reason.
  ASSERT_NE(TransferJobMsgFactory::getReqMsg(up(kPc, "0", "1", "1", "/a")), nullptr);
  ASSERT_NE(TransferJobMsgFactory::getReqMsg(restore(kOwner, "/a", "/b")), nullptr);
  const std::string too_long_path = "/" + std::string(TransferJobMsgFactory::kMaxReqPathSize, 'x');
  struct Case {
    const char* why;
    std::string line;
  };
  const Case kCases[] = {
      {"unknown type", Envelope("Backupx", kTypes[0].content)},
      {"empty type", Envelope("", kTypes[0].content)},
      {"envelope not JSON", "Backup " + kTypes[0].content},
      {"envelope without MsgStr", R"({"MsgType":"Backup"})"},
      {"body not JSON", Envelope("Backup", "{\"PcID\":")},
      {"body an array", Envelope("Backup", "[1,2]")},
      {"member missing", Envelope("Backup", R"({"PcID":"A1B2C3D4E5F6","Position":"0","FileSize":"0","UpFilePath":"\/a"})")},
      {"PcID lower case", up("a1b2c3d4e5f6", "0", "1", "1", "/a")},
      {"PcID short", up("A1B2C3D4E5F", "0", "1", "1", "/a")},
      {"PcID a path", up("../../x", "0", "1", "1", "/a")},
      {"negative position", up(kPc, "-1", "1", "1", "/a")},
      {"negative size", up(kPc, "0", "-5", "1", "/a")},
      {"position past size", up(kPc, "2", "1", "1", "/a")},
      {"position not a number", up(kPc, "abc", "1", "1", "/a")},
      {"size with a fraction", up(kPc, "0", "1.5", "1", "/a")},
      {"size beyond 64 bits", up(kPc, "0", "99999999999999999999", "1", "/a")},
      {"file time text", up(kPc, "0", "1", "yesterday", "/a")},
      {"file time empty", up(kPc, "0", "1", "", "/a")},
      {"file time beyond year 9999", up(kPc, "0", "1", "1e300", "/a")},
      {"empty path", up(kPc, "0", "1", "1", "")},
      {"path too long", up(kPc, "0", "1", "1", too_long_path)},
      {"NUL in path", up(kPc, "0", "1", "1", "/a\\u0000b")},
      {"newline in path", up(kPc, "0", "1", "1", "/a\\nb")},
      {"DEL in path", up(kPc, "0", "1", "1", "/a\x7F")},
      {"owner ID malformed", restore("../../etc", "/a", "/b")},
      {"empty download path", restore(kOwner, "/a", "")},
      {"control char in file path", restore(kOwner, "/a\\tb", "/b")},
      {"proof with a space",
       Envelope("Backup", kTypes[0].content.substr(0, kTypes[0].content.size() - 1) + R"(,"AccessProof":"a b"})")},
      {"proof too long", Envelope("Backup", kTypes[0].content.substr(0, kTypes[0].content.size() - 1) +
                                                R"(,"AccessProof":")" + std::string(513, 'F') + R"("})")},
      {"line too long", Envelope("Backup", kTypes[0].content.substr(0, kTypes[0].content.size() - 1) + R"(,"Pad":")" +
                                               std::string(300 * 1024, 'p') + R"("})")},
  };
  for (const auto& c : kCases) {
    // Every line in the table must give null instead of a partly filled request.
    EXPECT_EQ(TransferJobMsgFactory::getReqMsg(c.line), nullptr) << c.why;
  }
}

}  // namespace
}  // namespace hw
