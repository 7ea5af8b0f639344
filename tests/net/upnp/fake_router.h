// A stand-in home router on 127.0.0.1: serves a gateway's device description
// and answers its control requests with configurable replies, recording every
// request. Nothing is searched or multicast: clients are given the description
// URL. Thread-safe; the server runs on a thread of its own.
#pragma once

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/util/number_text.h"
#include "platform/tcp_socket.h"

namespace hw::test {

// One entry per answered request, appended in arrival order before the reply is chosen; a request
// whose request line or body cannot be read is not recorded.
struct FakeRouterRequest {
  std::string Action;  // the SOAP action name, empty for a GET
  // The request body, read until at least Content-Length bytes have arrived.
  std::string Body;
};

// Status 200 is sent with the reason "OK", every other status with "Error".
struct FakeRouterReply {
  int Status = 200;
  std::string Body;
};

// A description in the shape real gateways send: the WAN IP connection
// service three devices deep, with a relative control URL.
inline std::string GatewayDescription(const std::string& service = "WANIPConnection:1") {
  // The control URL /ctl/IPConn is the one path Answer handles POSTs for; `service` lets a test
  // offer a different service type at the same place.
  return "<?xml version=\"1.0\"?>\r\n"
         "<root xmlns=\"urn:schemas-upnp-org:device-1-0\"><specVersion><major>1</major><minor>0</minor></specVersion>"
         "<device><deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType>"
         "<friendlyName>Stand-in router</friendlyName><deviceList>"
         "<device><deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType><deviceList>"
         "<device><deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType><serviceList>"
         "<service><serviceType>urn:schemas-upnp-org:service:" +
         service +
         "</serviceType><serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId>"
         "<controlURL>/ctl/IPConn</controlURL><eventSubURL>/evt/IPConn</eventSubURL>"
         "<SCPDURL>/WANIPCn.xml</SCPDURL></service>"
         "</serviceList></device></deviceList></device></deviceList></device></root>\r\n";
}

// A media server: a UPnP device, but no gateway.
inline std::string MediaServerDescription() {
  // Its control URL is not one Answer serves, so any POST there gets a 404.
  return "<?xml version=\"1.0\"?>\r\n<root xmlns=\"urn:schemas-upnp-org:device-1-0\"><device>"
         "<deviceType>urn:schemas-upnp-org:device:MediaServer:1</deviceType><serviceList><service>"
         "<serviceType>urn:schemas-upnp-org:service:ContentDirectory:1</serviceType>"
         "<controlURL>/ctl/ContentDir</controlURL></service></serviceList></device></root>\r\n";
}

// Wraps `inner` in <u:ActionResponse>; for example, SoapReply("AddPortMapping") gives an empty
// AddPortMappingResponse envelope.
inline std::string SoapReply(const std::string& action, const std::string& inner = "") {
  return "<?xml version=\"1.0\"?>\r\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body><u:" +
         action + "Response xmlns:u=\"urn:schemas-upnp-org:service:WANIPConnection:1\">" + inner + "</u:" +
         action + "Response></s:Body></s:Envelope>\r\n";
}

// HTTP 500 with a UPnPError detail carrying `code` and `text`, the way UPnP gateways report a
// failed action.
inline FakeRouterReply SoapError(int code, const std::string& text) {
  return {500,
          "<?xml version=\"1.0\"?>\r\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
          "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body><s:Fault>"
          "<faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring><detail>"
          "<UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\"><errorCode>" +
              std::to_string(code) + "</errorCode><errorDescription>" + text +
              "</errorDescription></UPnPError></detail></s:Fault></s:Body></s:Envelope>\r\n"};
}

// Requests are answered one connection at a time on the server thread, while the test thread reads
// and changes the tables through the locked methods.
class FakeRouter {
 public:
  explicit FakeRouter(std::string description = GatewayDescription()) : description_(std::move(description)) {
    // Port 0 lets the system pick a free port, which DescriptionUrl reads back.
    listener_.emplace(*platform::TcpListener::Listen("127.0.0.1", 0));
    SetExternalAddress("203.0.113.7");
    // Started last, so the thread sees every member initialised, including the default
    // external-address reply.
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeRouter() {
    // Serve checks the flag at least every 50 ms, and the flag is also handed to each read in
    // Answer, before join waits for the thread.
    stop_ = true;
    thread_.join();
  }
  FakeRouter(const FakeRouter&) = delete;
  FakeRouter& operator=(const FakeRouter&) = delete;

  std::string DescriptionUrl() const {
    // /rootDesc.xml is the path Answer serves the description at.
    return "http://127.0.0.1:" + std::to_string(listener_->Port()) + "/rootDesc.xml";
  }

  // A set reply wins over KeepTable for that action on every later request, until it is replaced.
  void SetReply(const std::string& action, FakeRouterReply reply) {
    std::lock_guard lock(lock_);
    replies_[action] = std::move(reply);
  }
  void SetExternalAddress(const std::string& text) {
    // The text goes into the XML as given, so a test can send entity text or spaces unaltered.
    SetReply("GetExternalIPAddress",
             {200, SoapReply("GetExternalIPAddress", "<NewExternalIPAddress>" + text + "</NewExternalIPAddress>")});
  }

  // The router's table: external port -> "client:port".
  std::map<std::string, std::string> Mappings() const {
    std::lock_guard lock(lock_);
    return mappings_;
  }
  // Seeds the table as if another device held the port; KeepTable then answers a different target
  // with error 718.
  void SetMapping(const std::string& external_port, const std::string& target) {
    std::lock_guard lock(lock_);
    mappings_[external_port] = target;
  }

  // Returns a copy, so callers can iterate without the lock while the server thread appends.
  std::vector<FakeRouterRequest> Requests() const {
    std::lock_guard lock(lock_);
    return requests_;
  }
  // Filters by action; an empty action matches requests without a SOAPAction header, such as the
  // description GET.
  std::vector<FakeRouterRequest> Requests(const std::string& action) const {
    std::vector<FakeRouterRequest> found;
    for (const FakeRouterRequest& request : Requests()) {
      if (request.Action == action) found.push_back(request);
    }
    return found;
  }
  // Waits for the `count`th request of `action`; false if it never came.
  bool WaitForRequests(const std::string& action, std::size_t count) const {
    // Polls every 5 ms for at most 10 s, since nothing signals when a request is recorded.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Requests(action).size() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

 private:
  void Serve() {
    while (!stop_) {
      // The 50 ms accept timeout bounds how long a stop goes unnoticed between connections; each
      // connection is answered fully before the next is accepted.
      std::optional<platform::TcpSocket> socket = listener_->Accept(std::chrono::milliseconds(50));
      if (socket) Answer(*socket);
    }
  }

  static std::string Lower(std::string text) {
    // Cast to unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  }

  void Answer(platform::TcpSocket& socket) {
    // Each read waits at most 2 s and is handed stop_. A failed request-line or body read drops
    // the connection with no reply and no record, while a failed header read just ends the
    // headers.
    const auto wait = std::chrono::milliseconds(2000);
    std::string request_line;
    if (socket.ReadLine(request_line, wait, 8192, &stop_) != platform::ReadResult::Ok) return;
    std::string action;
    std::size_t content_length = 0;
    // Headers end at the first empty line; names are matched on a lowercase copy, while values are
    // taken from the original.
    for (std::string header; socket.ReadLine(header, wait, 8192, &stop_) == platform::ReadResult::Ok &&
                             !header.empty();) {
      const std::string lower = Lower(header);
      const auto value_at = header.find(':');
      // A line without a colon is skipped.
      if (value_at == std::string::npos) continue;
      std::string value = header.substr(value_at + 1);
      // Example: SOAPAction: "urn:...#AddPortMapping" keeps the part after '#' and loses the
      // quotes, giving AddPortMapping. Without a '#', find gives npos and npos + 1 wraps to 0, so
      // the whole value is kept.
      value.erase(0, value.find_first_not_of(' '));
      if (lower.starts_with("content-length:")) {
        // An unparsable length counts as 0, so no body is read.
        content_length = static_cast<std::size_t>(ParseInt(value).value_or(0));
      } else if (lower.starts_with("soapaction:")) {
        action = value.substr(value.find('#') + 1);
        action.erase(std::remove(action.begin(), action.end(), '"'), action.end());
      }
    }
    std::string body;
    char buffer[4096];
    // ReadSome may return a part at a time, so reading repeats until the announced length is
    // reached.
    while (body.size() < content_length) {
      std::size_t got = 0;
      if (socket.ReadSome(buffer, sizeof buffer, got, wait, &stop_) != platform::ReadResult::Ok) return;
      body.append(buffer, got);
    }

    // Any path other than the two below gets 404.
    FakeRouterReply reply{404, ""};
    {
      std::lock_guard lock(lock_);
      requests_.push_back({action, body});
      if (request_line.starts_with("GET /rootDesc.xml")) {
        reply = {200, description_};
      } else if (request_line.starts_with("POST /ctl/IPConn")) {
        // KeepTable changes mappings_, so it runs under the same lock as the table getters.
        // GetExternalIPAddress always has a reply set by the constructor and never reaches
        // KeepTable.
        reply = replies_.count(action) != 0 ? replies_[action] : KeepTable(action, body);
      }
    }
    // Connection: close matches handling exactly one request per connection.
    socket.SendAll("HTTP/1.1 " + std::to_string(reply.Status) + (reply.Status == 200 ? " OK" : " Error") +
                   "\r\nContent-Type: text/xml; charset=\"utf-8\"\r\nConnection: close\r\nContent-Length: " +
                   std::to_string(reply.Body.size()) + "\r\n\r\n" + reply.Body);
  }

  // Returns the text from the first <name> to the next "</", or empty if the tag is absent.
  // Example: NewExternalPort has 15 characters, so the text starts 17 past the tag's start, right
  // after "<NewExternalPort>", and "<NewExternalPort>15173</NewExternalPort>" gives "15173".
  static std::string Element(const std::string& body, const std::string& name) {
    const auto start = body.find("<" + name + ">");
    if (start == std::string::npos) return {};
    const auto from = start + name.size() + 2;
    return body.substr(from, body.find("</", from) - from);
  }

  // Answers as a gateway does when no reply is set for the action.
  FakeRouterReply KeepTable(const std::string& action, const std::string& body) {
    const std::string external = Element(body, "NewExternalPort");
    // Adding the same target a port already has succeeds again, which lets repeated adds pass.
    if (action == "AddPortMapping") {
      const std::string target = Element(body, "NewInternalClient") + ":" + Element(body, "NewInternalPort");
      // Example: with 15174 mapped to one client, adding a different client:port on 15174 gets 718
      // and the entry stays.
      if (mappings_.count(external) != 0 && mappings_[external] != target) {
        return SoapError(718, "ConflictInMappingEntry");
      }
      mappings_[external] = target;
      return {200, SoapReply(action)};
    }
    if (action == "DeletePortMapping") {
      // erase returns how many entries it removed, so 0 means the port was not mapped.
      if (mappings_.erase(external) == 0) return SoapError(714, "NoSuchEntryInArray");
      return {200, SoapReply(action)};
    }
    if (action == "GetSpecificPortMappingEntry") {
      if (mappings_.count(external) == 0) return SoapError(714, "NoSuchEntryInArray");
      const std::string& target = mappings_[external];
      // The stored "client:port" is split at the colon into the two reply elements.
      const auto colon = target.find(':');
      return {200, SoapReply(action, "<NewInternalPort>" + target.substr(colon + 1) +
                                         "</NewInternalPort><NewInternalClient>" + target.substr(0, colon) +
                                         "</NewInternalClient><NewEnabled>1</NewEnabled>"
                                         "<NewPortMappingDescription>x</NewPortMappingDescription>"
                                         "<NewLeaseDuration>0</NewLeaseDuration>")};
    }
    // Any other action without a set reply fails with 401.
    return SoapError(401, "Invalid Action");
  }

  const std::string description_;
  std::optional<platform::TcpListener> listener_;
  // Atomic because the destructor sets it while the server thread reads it, both in Serve's loop
  // and as the flag passed to each socket read.
  std::atomic<bool> stop_{false};
  // Mutable so the const getters can lock; it guards replies_, mappings_ and requests_.
  mutable std::mutex lock_;
  std::map<std::string, FakeRouterReply> replies_;
  std::map<std::string, std::string> mappings_;
  std::vector<FakeRouterRequest> requests_;
  std::thread thread_;
};

}  // namespace hw::test
