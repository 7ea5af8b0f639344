/*
 * Builds the login form, and reads and writes the service's reply text. ParseLoginReply trims the
 * reply, maps the three error words, and for "OK" splits the list at "<Pc/>" and each entry at
 * "<PcPro/>". It keeps only the entries ReadEntry accepts. MakeLoginReply writes the same layout,
 * and HasSeparator lets a caller reject values that would break it.
 */
#include "net/web/standard_protocol.h"

#include <optional>

#include "core/settings/computer_id.h"
#include "core/util/net_identity.h"

namespace hw {

MyHttp::TFormFields TStandardLoginForm::Fields() const {
  using namespace StandardProtocol;
  // The pairs follow the field order declared in the header, which is the order they are sent in.
  return {
      {std::string(kCompanyName), CompanyName},
      {std::string(kPassword), Password},
      {std::string(kPcID), Pc.PcID},
      {std::string(kPcName), Pc.PcName},
      {std::string(kLanIp), Pc.LanIp},
      {std::string(kLanPort), Pc.LanPort},
      {std::string(kInternetIp), Pc.InternetIp},
      {std::string(kInternetPort), Pc.InternetPort},
      {std::string(kCloudIDNumber), CloudIDNumber},
  };
}

namespace StandardProtocol {

namespace {

std::string_view Trim(std::string_view text) {
  const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// The entry when it can be used to reach the computer.
std::optional<TStandardPcInfo> ReadEntry(std::string_view entry) {
  const std::vector<std::string> parts = SplitExact(entry, kPcProSplit);
  // A value containing "<PcPro/>" yields seven or more parts, so the whole entry is dropped.
  if (parts.size() != 6) return std::nullopt;
  TStandardPcInfo pc{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
  if (!MyComputerID::IsValidID(pc.PcID)) return std::nullopt;
  if (!MyParseHost::IsIpStr(pc.LanIp) || !MyParseHost::IsPortStr(pc.LanPort)) return std::nullopt;
  // No public address was found for that computer: its LAN address alone will do.
  if (!MyParseHost::IsIpStr(pc.InternetIp) || !MyParseHost::IsPortStr(pc.InternetPort)) {
    pc.InternetIp.clear();
    pc.InternetPort.clear();
  }
  return pc;
}

}  // namespace

std::vector<std::string> SplitExact(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator is found at every position, so start would never advance and the loop below
  // would not end.
  if (separator.empty()) return {std::string(text)};
  std::size_t start = 0;
  while (true) {
    const std::size_t found = text.find(separator, start);
    if (found == std::string_view::npos) break;
    pieces.emplace_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  // The text after the last separator is always added, so n separators give n+1 pieces.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

TStandardLoginReply ParseLoginReply(std::string_view reply) {
  const std::string_view text = Trim(reply);
  TStandardLoginReply result;
  if (text == kConnError) {
    result.Result = TStandardLoginResult::ConnError;
    return result;
  }
  if (text == kCompanyNotFind) {
    result.Result = TStandardLoginResult::CompanyNotFind;
    return result;
  }
  if (text == kPasswordError) {
    result.Result = TStandardLoginResult::PasswordError;
    return result;
  }
  const std::size_t split = text.find(kResultSplit);
  // Without "<Result/>", split is npos and the whole text is compared. A bare "OK" therefore
  // counts as OK with no list, while "OKAY<Result/>" stays Unexpected.
  if (text.substr(0, split) != kOK) return result;
  result.Result = TStandardLoginResult::OK;
  if (split == std::string_view::npos) return result;
  const std::string_view list = text.substr(split + kResultSplit.size());
  // "OK<Result/>" with nothing after it gives an empty list instead of splitting into one empty
  // entry.
  if (list.empty()) return result;
  for (const std::string& entry : SplitExact(list, kPcSplit)) {
    if (auto pc = ReadEntry(entry)) result.Pcs.push_back(std::move(*pc));
  }
  return result;
}

std::string MakeLoginReply(const std::vector<TStandardPcInfo>& pcs) {
  std::string reply = std::string(kOK) + std::string(kResultSplit);
  bool first = true;
  for (const TStandardPcInfo& pc : pcs) {
    if (!first) reply += kPcSplit;
    first = false;
    // Five parts each get a separator and InternetPort ends the entry, giving six parts. With no
    // public address, for example, the entry is
    // "id<PcPro/>name<PcPro/>ip<PcPro/>port<PcPro/><PcPro/>". An empty list gives just
    // "OK<Result/>".
    for (const std::string* part : {&pc.PcID, &pc.PcName, &pc.LanIp, &pc.LanPort, &pc.InternetIp}) {
      reply += *part;
      reply += kPcProSplit;
    }
    reply += pc.InternetPort;
  }
  return reply;
}

bool HasSeparator(std::string_view value) {
  for (const std::string_view separator : {kResultSplit, kPcSplit, kPcProSplit}) {
    if (value.find(separator) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace StandardProtocol

}  // namespace hw
