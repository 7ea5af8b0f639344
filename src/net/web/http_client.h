// A small HTTP client for the group web service and the public-address page:
// a GET, or a POST of a URL-encoded form, always bounded by time-outs and by
// the size of the reply. Certificates are checked for https; redirects stay on
// http(s) and never lead from https to http. Thread-safe: each call has a
// transfer of its own.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hw::MyHttp {

struct THttpLimits {
  std::chrono::milliseconds connect{5000};
  // Longest time without a byte received.
  std::chrono::milliseconds stall{5000};
  std::chrono::milliseconds total{15000};
  // When set and it turns true, the transfer gives up (checked about once a second).
  const std::atomic<bool>* cancel = nullptr;
};

// Longer replies fail: no page of the service comes near this.
inline constexpr std::size_t kMaxReplyBytes = 1 << 20;

using TFormFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encoding of everything but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);
// "name=value" pairs, each side URL-encoded, joined by "&", in the given order.
std::string FormBody(const TFormFields& fields);

// The reply body; none when the request fails in any way (no connection, time
// out, an HTTP error status, a reply too long, cancelled).
std::optional<std::string> Get(const std::string& url, const THttpLimits& limits = {});
std::optional<std::string> PostForm(const std::string& url, const TFormFields& fields, const THttpLimits& limits = {});

}  // namespace hw::MyHttp
