/*
 * Decodes the company-list form, checks every field and the account password, and then updates or
 * reads the shared computer table. CompanyList checks the command, then the body through
 * GroupForm::Parse and ReadRequest, then the password through the account store. Only after all
 * three does it touch TGroupComputers, with a time from now_. PublicIp uses no state. Account
 * failures are answered with status 200 and a protocol text, malformed requests with 400, and a
 * full table with 503.
 */
#include "groupd/group_service.h"

#include <algorithm>

#include "core/settings/computer_id.h"
#include "core/util/net_identity.h"

namespace hw {

namespace GroupForm {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> UrlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // An escape needs two characters after the "%": "a%4" and "a%" give none, while "%2F"
      // decodes to "/".
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::map<std::string, std::string>> Parse(std::string_view body) {
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  // The <= lets a body ending in "&" run once more with an empty pair, which is skipped just like
  // the empty pairs of "a=1&&b=2".
  while (start <= body.size()) {
    const std::size_t end = std::min(body.find('&', start), body.size());
    const std::string_view pair = body.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    auto name = UrlDecode(pair.substr(0, equals));
    // A pair without "=" is a name with an empty value, so "x" gives x = "".
    auto value = UrlDecode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
    if (!name || !value) return std::nullopt;
    // A repeated name rejects the whole body: "a=1&a=2" gives none rather than letting one value
    // win.
    if (!fields.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
  }
  return fields;
}

}  // namespace GroupForm

namespace {

constexpr std::size_t kMaxPcNameBytes = 255;

TGroupReply BadRequest() { return {400, "Bad request"}; }

bool HasControlChar(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7F;
  });
}

bool IsCloudDigest(std::string_view text) {
  // An empty digest is allowed; otherwise it must be exactly 32 characters of digits and
  // upper-case A to F, so lower-case hex is refused.
  return text.empty() || (text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
                            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
                          }));
}

// Every field a client sends, checked before it may be listed to others.
struct TRequest {
  std::string CompanyName;
  std::string Password;
  TStandardPcInfo Pc;
  std::string CloudIDNumber;
};

std::optional<TRequest> ReadRequest(std::string_view body) {
  // Checked here as well because CompanyList is public and may be called without the HTTP server's
  // limit.
  if (body.size() > GroupForm::kMaxBodyBytes) return std::nullopt;
  const auto fields = GroupForm::Parse(body);
  if (!fields) return std::nullopt;
  const auto field = [&](std::string_view name) -> std::optional<std::string> {
    const auto found = fields->find(std::string(name));
    if (found == fields->end()) return std::nullopt;
    return found->second;
  };
  using namespace StandardProtocol;
  const auto company = field(kCompanyName), password = field(kPassword), pc_id = field(kPcID), pc_name = field(kPcName),
             lan_ip = field(kLanIp), lan_port = field(kLanPort), internet_ip = field(kInternetIp),
             internet_port = field(kInternetPort), cloud = field(kCloudIDNumber);
  // All nine fields must be present, though several may be empty; a single missing one makes the
  // request bad.
  if (!company || !password || !pc_id || !pc_name || !lan_ip || !lan_port || !internet_ip || !internet_port || !cloud) {
    return std::nullopt;
  }
  if (!MyComputerID::IsValidID(*pc_id)) return std::nullopt;
  if (pc_name->size() > kMaxPcNameBytes || HasControlChar(*pc_name) || HasSeparator(*pc_name)) return std::nullopt;
  if (!MyParseHost::IsIpStr(*lan_ip) || !MyParseHost::IsPortStr(*lan_port)) return std::nullopt;
  // A computer that found no public address sends none.
  if (!internet_ip->empty() && !MyParseHost::IsIpStr(*internet_ip)) return std::nullopt;
  if (!internet_port->empty() && !MyParseHost::IsPortStr(*internet_port)) return std::nullopt;
  if (!IsCloudDigest(*cloud)) return std::nullopt;
  return TRequest{*company, *password, {*pc_id, *pc_name, *lan_ip, *lan_port, *internet_ip, *internet_port}, *cloud};
}

}  // namespace

TGroupService::TGroupService(const TGroupAccountStore& accounts, std::function<Clock::time_point()> now,
                             std::chrono::milliseconds lifetime)
    : accounts_(accounts), now_(std::move(now)), computers_(lifetime) {}

TGroupReply TGroupService::CompanyList(std::string_view command, std::string_view form_body) {
  using namespace StandardProtocol;
  // The command is checked first, so an unknown command costs no form parsing and no password
  // derivation.
  if (command != kLogin && command != kHeartbeat && command != kLogout) return BadRequest();
  const std::optional<TRequest> request = ReadRequest(form_body);
  if (!request) return BadRequest();
  switch (accounts_.Check(request->CompanyName, request->Password)) {
    case TGroupAccountStore::TCheck::NoAccount:
      return {200, std::string(kCompanyNotFind)};
    case TGroupAccountStore::TCheck::WrongPassword:
      return {200, std::string(kPasswordError)};
    case TGroupAccountStore::TCheck::Ok:
      break;
  }
  // The time is taken after the password check, which may have run a slow derivation.
  const Clock::time_point now = now_();
  if (command == kLogout) {
    // Logout needs no room in the table and succeeds even when the computer was not listed.
    computers_.Remove(request->CompanyName, request->Pc.PcID);
    return {200, std::string(kOK)};
  }
  // Login and heartbeat both refresh the caller, and a new computer is refused with 503 when its
  // account or the whole table is full.
  if (!computers_.Refresh(request->CompanyName, request->CloudIDNumber, request->Pc, now)) {
    return {503, "Too many computers"};
  }
  if (command == kHeartbeat) return {200, std::string(kOK)};
  // The list is read after the refresh, so it includes the caller along with the account's other
  // computers that have the same cloud digest.
  return {200, MakeLoginReply(computers_.List(request->CompanyName, request->CloudIDNumber, now))};
}

TGroupReply TGroupService::PublicIp(std::string_view act, std::string_view remote_addr) {
  if (act != "getip") return {404, "Not found"};
  // A dual-stack listener sees IPv4 clients as mapped addresses.
  constexpr std::string_view kMapped = "::ffff:";
  // Only this prefix is cut, so other IPv6 addresses and plain IPv4 addresses are returned as
  // given.
  if (remote_addr.substr(0, kMapped.size()) == kMapped) remote_addr.remove_prefix(kMapped.size());
  return {200, std::string(remote_addr)};
}

}  // namespace hw
