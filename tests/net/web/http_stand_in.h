// A web server on 127.0.0.1 for the HTTP client tests: runs on its own thread
// on a free port and stops when the object goes. Test-only.
#pragma once

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace hw::web_test {

class HttpStandIn {
 public:
  HttpStandIn() = default;
  HttpStandIn(const HttpStandIn&) = delete;
  HttpStandIn& operator=(const HttpStandIn&) = delete;
  ~HttpStandIn() {
    server.stop();
    if (thread_.joinable()) thread_.join();
  }

  // Starts serving the routes set on `server` so far.
  void Start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the stand-in cannot listen on 127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  httplib::Server server;

 private:
  int port_ = 0;
  std::thread thread_;
};

}  // namespace hw::web_test
