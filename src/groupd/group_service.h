// What hoardwell-groupd answers, apart from HTTP itself: the company-list
// commands ("login", "heartbeat", "logout") and the public-address page.
// Thread-safe.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "groupd/group_account_store.h"
#include "groupd/group_computers.h"

namespace hw {

struct TGroupReply {
  int Status = 200;
  std::string Body;
};

namespace GroupForm {

inline constexpr std::size_t kMaxBodyBytes = 8192;

// Percent-decoding with "+" as a blank; none for a broken escape.
std::optional<std::string> UrlDecode(std::string_view text);
// The fields of a URL-encoded form; none when an escape is broken or a field repeats.
std::optional<std::map<std::string, std::string>> Parse(std::string_view body);

}  // namespace GroupForm

class TGroupService {
 public:
  using Clock = TGroupComputers::Clock;

  explicit TGroupService(const TGroupAccountStore& accounts, std::function<Clock::time_point()> now = Clock::now,
                         std::chrono::milliseconds lifetime = TGroupComputers::kLifetime);

  // A POST to the company-list page: `command` is the "cmd" of the query.
  TGroupReply CompanyList(std::string_view command, std::string_view form_body);
  // The public-address page: the requester's address.
  static TGroupReply PublicIp(std::string_view act, std::string_view remote_addr);

  std::size_t ComputerCount() const { return computers_.size(); }

 private:
  const TGroupAccountStore& accounts_;
  std::function<Clock::time_point()> now_;
  TGroupComputers computers_;
};

}  // namespace hw
