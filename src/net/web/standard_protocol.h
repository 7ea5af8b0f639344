// The group web service's protocol for "Standard" mode, shared by the client
// and hoardwell-groupd: the pages and command words, the form fields in their
// fixed order, the reply words and the layout of the computer list. Pure
// functions; thread-safe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/web/http_client.h"

namespace hw::StandardProtocol {

inline constexpr std::string_view kCompanyListPath = "/register/company/GetCompanyList.aspx";
inline constexpr std::string_view kPublicIpPath = "/register/ip/default.aspx";
inline constexpr std::string_view kPublicIpQuery = "act=getip";

inline constexpr std::string_view kLogin = "login";
inline constexpr std::string_view kHeartbeat = "heartbeat";
inline constexpr std::string_view kLogout = "logout";

inline constexpr std::string_view kConnError = "ConnError";
inline constexpr std::string_view kCompanyNotFind = "CompanyNotFind";
inline constexpr std::string_view kPasswordError = "PasswordError";
inline constexpr std::string_view kOK = "OK";

inline constexpr std::string_view kResultSplit = "<Result/>";
inline constexpr std::string_view kPcSplit = "<Pc/>";
inline constexpr std::string_view kPcProSplit = "<PcPro/>";

// Form field names, in the order they are sent.
inline constexpr std::string_view kCompanyName = "CompanyName";
inline constexpr std::string_view kPassword = "Password";
inline constexpr std::string_view kPcID = "PcID";
inline constexpr std::string_view kPcName = "PcName";
inline constexpr std::string_view kLanIp = "LanIp";
inline constexpr std::string_view kLanPort = "LanPort";
inline constexpr std::string_view kInternetIp = "InternetIp";
inline constexpr std::string_view kInternetPort = "InternetPort";
inline constexpr std::string_view kCloudIDNumber = "CloudIDNumber";

}  // namespace hw::StandardProtocol

namespace hw {

// One computer of the group account's list.
struct TStandardPcInfo {
  std::string PcID;
  std::string PcName;
  std::string LanIp;
  std::string LanPort;
  std::string InternetIp;
  std::string InternetPort;

  bool operator==(const TStandardPcInfo&) const = default;
};

// What every command sends: the account, this computer and the digest of its
// cloud security value.
struct TStandardLoginForm {
  std::string CompanyName;
  std::string Password;
  TStandardPcInfo Pc;
  std::string CloudIDNumber;

  MyHttp::TFormFields Fields() const;
};

enum class TStandardLoginResult {
  ConnError,       // no answer from the service
  CompanyNotFind,  // the service does not know the account
  PasswordError,
  Unexpected,  // an answer that is none of the protocol's
  OK,
};

struct TStandardLoginReply {
  TStandardLoginResult Result = TStandardLoginResult::Unexpected;
  // Usable entries of the list, in list order (OK only).
  std::vector<TStandardPcInfo> Pcs;
};

namespace StandardProtocol {

// The pieces between separators, empty ones included ("a<Pc/><Pc/>b" gives
// "a", "", "b"); an empty text gives one empty piece.
std::vector<std::string> SplitExact(std::string_view text, std::string_view separator);

// Reads a login reply (blanks around it ignored). An entry counts only with
// exactly six parts, a well-formed PcID and a valid LAN address and port; a
// public address or port that is not valid is dropped from its entry.
TStandardLoginReply ParseLoginReply(std::string_view reply);

// "OK<Result/>" and the entries joined by "<Pc/>", their parts by "<PcPro/>".
std::string MakeLoginReply(const std::vector<TStandardPcInfo>& pcs);

// Whether a value would break the reply's layout if it were listed.
bool HasSeparator(std::string_view value);

}  // namespace StandardProtocol

}  // namespace hw
