#include "net/web/standard_web_client.h"

#include "net/web/http_client.h"
#include "net/web/web_service_url.h"

namespace hw {

std::string TCurlStandardWebClient::Send(std::string_view command, const TStandardLoginForm& form,
                                         const std::atomic<bool>* cancel) {
  MyHttp::THttpLimits limits;
  limits.cancel = cancel;
  if (command == StandardProtocol::kLogout) {
    // Logging out runs while the cycle ends or the program stops; the service
    // forgets a silent computer by itself, so it is not worth a long wait.
    limits.connect = std::chrono::seconds(2);
    limits.stall = std::chrono::seconds(2);
    limits.total = std::chrono::seconds(3);
  }
  const auto reply = MyHttp::PostForm(WebServiceUrl::CompanyListUrl(base_, command), form.Fields(), limits);
  return reply ? *reply : std::string(StandardProtocol::kConnError);
}

}  // namespace hw
