/*
 * Parses and checks the request line a peer sends to open a transfer. getReqMsg reads an outer
 * envelope, picks the request class from MsgType and reads MsgStr as a second JSON object. It then
 * lets the request describe its own fields to CheckingReader, which fills each one only after
 * judging it. AccessProof is read apart, since a request describes it only once it is set. Any
 * failure returns null, so no partly filled request leaves here.
 */
#include "transfer/request/transfer_req_factory.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/settings/computer_id.h"
#include "core/util/number_text.h"
#include "net/msg/json_reader.h"

namespace hw::TransferJobMsgFactory {
namespace {

// Room for two longest paths even when every "/" is escaped twice over.
constexpr std::size_t kMaxLineSize = 256 * 1024;
// Days since 1899-12-30 of 0001-01-01 and of 10000-01-01: the years a date-time can hold.
constexpr double kFirstDay = -693593;
constexpr double kEndDay = 2958466;

bool IsRequestPath(const std::string& path) {
  // The limit counts bytes; only bytes below 0x20 and 0x7F are refused, so bytes of 0x80 and
  // above, and thus multi-byte UTF-8, pass.
  return !path.empty() && path.size() <= kMaxReqPathSize &&
         std::none_of(path.begin(), path.end(), [](char c) {
           const auto byte = static_cast<unsigned char>(c);
           return byte < 0x20 || byte == 0x7F;
         });
}

bool IsAccessProof(const std::string& proof) {
  // Only printable ASCII without the space passes; an empty proof passes too.
  return proof.size() <= kMaxAccessProofSize && std::all_of(proof.begin(), proof.end(), [](char c) {
           return c > 0x20 && c < 0x7F;
         });
}

// Fills the request from the body members, judging each one as it goes: the
// first missing or bad member spoils the whole request.
class CheckingReader final : public PropertyVisitor {
 public:
  explicit CheckingReader(const JsonMembers& members) : members_(members) {}

  bool ok() const { return ok_; }

  // The two ID members are judged as computer IDs and every other text as a path; on failure the
  // field keeps its old value.
  void Text(std::string_view name, std::string& value) override {
    const std::string* text = Member(name);
    if (text == nullptr) return;
    const bool is_id = name == "PcID" || name == "BackupFilePcID";
    if (is_id ? !MyComputerID::IsValidID(*text) : !IsRequestPath(*text)) {
      ok_ = false;
      return;
    }
    value = *text;
  }

  // Goes through Int64 so missing and negative values fail the same way, then checks the top; for
  // example "3000000000" parses but exceeds 2147483647 and spoils the request.
  void Int32(std::string_view name, std::int32_t& value) override {
    std::int64_t wide = value;
    Int64(name, wide);
    if (ok_ && wide > INT32_MAX) ok_ = false;
    if (ok_) value = static_cast<std::int32_t>(wide);
  }

  // A value such as "-1" parses but is refused, since no position, size or count may be negative.
  void Int64(std::string_view name, std::int64_t& value) override {
    const std::string* text = Member(name);
    if (text == nullptr) return;
    const auto number = ParseInt(*text);
    if (!number || *number < 0) {
      ok_ = false;
      return;
    }
    value = *number;
  }

  void Boolean(std::string_view, bool&) override { ok_ = false; }  // no request carries one

  void DayCount(std::string_view name, double& value) override {
    const std::string* text = Member(name);
    if (text == nullptr) return;
    const auto number = ParseNumber(*text);
    // The range is half-open: kFirstDay itself passes, kEndDay itself fails.
    if (!number || *number < kFirstDay || *number >= kEndDay) {
      ok_ = false;
      return;
    }
    value = *number;
  }

 private:
  // Once one member fails, later ones are not even looked up; a member the request describes but
  // the body lacks also spoils it, so every described name must be present.
  const std::string* Member(std::string_view name) {
    if (!ok_) return nullptr;
    const auto found = members_.find(std::string(name));
    if (found == members_.end()) {
      ok_ = false;
      return nullptr;
    }
    return &found->second;
  }

  const JsonMembers& members_;
  bool ok_ = true;
};

const std::string* FindMember(const JsonMembers& members, const char* name) {
  const auto found = members.find(name);
  return found == members.end() ? nullptr : &found->second;
}

}  // namespace

std::unique_ptr<TTransferReqMsg> NewReqMsg(std::string_view msg_type) {
  if (msg_type == TTransferBackupReqMsg::kMsgType) return std::make_unique<TTransferBackupReqMsg>();
  if (msg_type == TTransferFileSendReqMsg::kMsgType) return std::make_unique<TTransferFileSendReqMsg>();
  if (msg_type == TTransferSourceSearchReqMsg::kMsgType) return std::make_unique<TTransferSourceSearchReqMsg>();
  if (msg_type == TTransferShareReqMsg::kMsgType) return std::make_unique<TTransferShareReqMsg>();
  if (msg_type == TTransferBackupSearchReqMsg::kMsgType) return std::make_unique<TTransferBackupSearchReqMsg>();
  if (msg_type == TTransferRestoreReqMsg::kMsgType) return std::make_unique<TTransferRestoreReqMsg>();
  return nullptr;
}

std::unique_ptr<TTransferReqMsg> getReqMsg(std::string_view line) {
  // The length is checked before any parsing, so an over-long line costs no JSON work.
  if (line.size() > kMaxLineSize) return nullptr;
  const auto envelope = ReadJsonMembers(line);
  if (!envelope) return nullptr;
  const std::string* msg_type = FindMember(*envelope, "MsgType");
  const std::string* msg_str = FindMember(*envelope, "MsgStr");
  if (msg_type == nullptr || msg_str == nullptr) return nullptr;

  auto request = NewReqMsg(*msg_type);
  if (!request) return nullptr;
  const auto body = ReadJsonMembers(*msg_str);
  if (!body) return nullptr;

  CheckingReader reader(*body);
  request->Describe(reader);
  // Equal values pass, for example Position 100 of FileSize 100, a file already fully moved.
  if (!reader.ok() || request->iPosition > request->iFileSize) return nullptr;

  // AccessProof is optional: when absent the request stays valid with an empty proof.
  if (const std::string* proof = FindMember(*body, "AccessProof")) {
    if (!IsAccessProof(*proof)) return nullptr;
    request->iAccessProof = *proof;
  }
  return request;
}

}  // namespace hw::TransferJobMsgFactory
