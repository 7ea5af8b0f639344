/*
 * Runs each request on its own libcurl easy handle. Get and PostForm both go through Perform,
 * which sets the protocol, redirect, time-out, size and cancel limits. OnData collects the body
 * and OnProgress polls for cancellation; both share one Transfer on Perform's stack. libcurl's
 * global setup runs once per process, before the first handle is made.
 */
#include "net/web/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "net/web/web_service_url.h"

namespace hw::MyHttp {

namespace {

void GlobalInit() {
  static std::once_flag once;
  // call_once keeps curl_global_init to a single call even when the first requests come from
  // several threads at once.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::string body;
  const std::atomic<bool>* cancel = nullptr;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Taking fewer bytes than offered makes the transfer fail.
  if (transfer.body.size() + bytes > kMaxReplyBytes) return 0;
  transfer.body.append(data, bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& transfer = *static_cast<const Transfer*>(user);
  // A non-zero return aborts the transfer; without a cancel pointer it never does.
  return transfer.cancel != nullptr && transfer.cancel->load() ? 1 : 0;
}

struct EasyCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// Clamped to at least 1 ms, because 0 in libcurl's time-out options means no time-out (or the
// library default) rather than an immediate one.
long Millis(std::chrono::milliseconds value) { return static_cast<long>(std::max<std::int64_t>(1, value.count())); }

std::optional<std::string> Perform(const std::string& url, const std::string* post_body, const THttpLimits& limits) {
  GlobalInit();
  const std::unique_ptr<CURL, EasyCleanup> handle(curl_easy_init());
  if (!handle) return std::nullopt;
  CURL* curl = handle.get();
  Transfer transfer;
  transfer.cancel = limits.cancel;
  const bool is_https = IsHttpsUrl(url);

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Only http and https are allowed, both for the first request and, through the redirect setting
  // below, for every redirect.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  // A form carries the account's password: it never falls back to clear text.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, is_https ? "https" : "http,https");
  // A service on this machine is never reached through a proxy.
  if (IsLoopbackUrl(url)) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  // Without this, libcurl may use signals for DNS time-outs, which clashes with requests running
  // on several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(limits.connect));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(limits.total));
  // Less than 1 byte per second for the stall time fails the transfer. A 5000 ms stall gives 5 s;
  // anything under 1 s rounds to 0 and is raised to 1.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(
      curl, CURLOPT_LOW_SPEED_TIME,
      std::max<long>(1, static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(limits.stall).count())));
  // An HTTP status of 400 or more fails the perform, so an error page is never returned as a body.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Hoardwell/" HW_VERSION);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // libcurl calls the progress callback only while NOPROGRESS is off.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  if (post_body != nullptr) {
    // libcurl does not copy POSTFIELDS, so post_body must stay alive until curl_easy_perform
    // returns. The size is given explicitly rather than measured up to a NUL.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post_body->size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post_body->c_str());
  }
  if (curl_easy_perform(curl) != CURLE_OK) return std::nullopt;
  return std::move(transfer.body);
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      // For example, a space (0x20) becomes "%20" and the byte 0xC3 becomes "%C3".
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string FormBody(const TFormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // "&" goes only between pairs; an empty list gives an empty body.
    if (!body.empty()) body += '&';
    body += UrlEncode(name);
    body += '=';
    body += UrlEncode(value);
  }
  return body;
}

std::optional<std::string> Get(const std::string& url, const THttpLimits& limits) {
  return Perform(url, nullptr, limits);
}

std::optional<std::string> PostForm(const std::string& url, const TFormFields& fields, const THttpLimits& limits) {
  const std::string body = FormBody(fields);
  return Perform(url, &body, limits);
}

}  // namespace hw::MyHttp
