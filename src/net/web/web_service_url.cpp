/*
 * Checks the service's base address and tests URLs for their scheme and host. Hosts are parsed
 * through libcurl's URL API, so the host judged is the one libcurl would connect to. Base cleans
 * the settings text, and CompanyListUrl and PublicIpUrl then append page paths and queries to it.
 */
#include "net/web/web_service_url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/util/net_identity.h"
#include "net/web/standard_protocol.h"

namespace hw {

namespace {

struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The host part as libcurl reads it; none for a text it cannot parse.
std::optional<std::string> HostOf(const std::string& url) {
  const std::unique_ptr<CURLU, UrlCleanup> handle(curl_url());
  // Any parse failure yields no host, so IsLoopbackUrl answers false and Base rejects the text.
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  char* host = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || host == nullptr) return std::nullopt;
  std::string result(host);
  // The string from curl_url_get belongs to libcurl: it is copied first, then released with
  // curl_free.
  curl_free(host);
  return result;
}

}  // namespace

bool IsHttpsUrl(std::string_view url) { return StartsWithNoCase(url, "https://"); }

bool IsLoopbackUrl(const std::string& url) {
  const std::optional<std::string> host = HostOf(url);
  if (!host) return false;
  std::string lower = *host;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Both the bracketed and the bare IPv6 loopback forms are checked.
  if (lower == "localhost" || lower == "[::1]" || lower == "::1") return true;
  // A host starting with "127." counts only when MyParseHost::IsIpStr also accepts it as an
  // address.
  return MyParseHost::IsIpStr(lower) && lower.rfind("127.", 0) == 0;
}

namespace WebServiceUrl {

std::optional<std::string> Base(std::string_view setting) {
  const auto not_blank = [](char c) { return c != ' ' && c != '\t'; };
  const auto first = std::find_if(setting.begin(), setting.end(), not_blank);
  const auto last = std::find_if(setting.rbegin(), setting.rend(), not_blank).base();
  // In all-blank text, first ends at end() and last at begin(), so first > last. The guard then
  // makes the text empty, and it is rejected on the next line.
  std::string text(first, first < last ? last : first);
  if (text.empty()) return std::nullopt;
  if (!StartsWithNoCase(text, "http://") && !StartsWithNoCase(text, "https://")) return std::nullopt;
  const bool has_bad_char = std::any_of(text.begin(), text.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // Control characters, blanks, '?' and '#' are rejected, because paths and "?cmd=" are appended
    // after the base.
    return c <= 0x20 || c == 0x7F || ch == '?' || ch == '#';
  });
  if (has_bad_char) return std::nullopt;
  const std::optional<std::string> host = HostOf(text);
  if (!host || host->empty()) return std::nullopt;
  while (text.back() == '/') text.pop_back();
  return text;
}

std::string CompanyListUrl(const std::string& base, std::string_view command) {
  return base + std::string(StandardProtocol::kCompanyListPath) + "?cmd=" + std::string(command);
}

std::string PublicIpUrl(const std::string& base) {
  return base + std::string(StandardProtocol::kPublicIpPath) + "?" + std::string(StandardProtocol::kPublicIpQuery);
}

}  // namespace WebServiceUrl

}  // namespace hw
