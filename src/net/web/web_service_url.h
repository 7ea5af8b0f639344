// The group web service's base address, as typed in the settings, and the
// addresses of its pages. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hw::WebServiceUrl {

// The base address without trailing "/", or none when the text is empty or is
// not a plain http:// or https:// address with a host (no query, no fragment,
// no blanks).
std::optional<std::string> Base(std::string_view setting);

// base + "/register/company/GetCompanyList.aspx?cmd=" + command.
std::string CompanyListUrl(const std::string& base, std::string_view command);
// base + "/register/ip/default.aspx?act=getip".
std::string PublicIpUrl(const std::string& base);

}  // namespace hw::WebServiceUrl

namespace hw {

bool IsHttpsUrl(std::string_view url);
// The host is this machine (localhost, 127.0.0.0/8, ::1).
bool IsLoopbackUrl(const std::string& url);

}  // namespace hw
