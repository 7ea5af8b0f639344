// Sends the group account's commands ("login", "heartbeat", "logout") to the
// group web service and gives back the reply text, or "ConnError" when the
// service could not be asked. Implementations are thread-safe: the network
// cycle and the web heartbeat send through one client at the same time.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "net/web/standard_protocol.h"

namespace hw {

class TStandardWebClient {
 public:
  virtual ~TStandardWebClient() = default;
  // `cancel`, when given and it turns true, ends a request in flight ("ConnError").
  virtual std::string Send(std::string_view command, const TStandardLoginForm& form,
                           const std::atomic<bool>* cancel = nullptr) = 0;
};

// Over HTTP(S) to the service at `base` (a checked base address).
class TCurlStandardWebClient final : public TStandardWebClient {
 public:
  explicit TCurlStandardWebClient(std::string base) : base_(std::move(base)) {}
  std::string Send(std::string_view command, const TStandardLoginForm& form,
                   const std::atomic<bool>* cancel = nullptr) override;

 private:
  std::string base_;
};

}  // namespace hw
